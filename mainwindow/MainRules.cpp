/*
 * Decides what the main window shows and offers, while windows are opened and data fetched
 * elsewhere. For the lists it gives headings, claim columns, procedure calls and row colours. For
 * the options, offeredOptions sets a condition for each item and then puts it through
 * commandAllowed, which asks for the site's grant before the login's rights. For an automatic
 * computation, decideComputation takes the generation from the admission date and the route from
 * tab, path and generation, checks the day limits through the caller's ComputationFacts, and names
 * the window. The remaining functions choose entry windows and printed forms, mostly by date.
 */
#include "mainwindow/MainRules.h"

#include "common/Sites.h"
#include "common/WindowRights.h"
#include "platform/fmt/Format.h"
#include "platform/fmt/KeyRules.h"

#include <stdexcept>

namespace cd::mainwin {

// The range is checked before the cast, so an index of -1, as Qt gives when no tab is current,
// throws and does not become a Tab.
Tab tabOf(int index)
{
    if (index < 0 || index >= TabCount)
        throw std::out_of_range("no such tab");
    return static_cast<Tab>(index);
}

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

int claimColumn(Tab tab)
{
    // Columns count from 0 and follow the captions of listHeader: on the InPatient list "Admission
    // #" is the fifth caption, so 4. A caption moved there has to be moved here too. Discharge
    // answers with the column of its sub list, not of its main list.
    switch (tab) {
    case Tab::InPatient:
    case Tab::Posted:
        return 4;
    case Tab::OutPatient:
    case Tab::Computed:
        return 1;
    case Tab::Discharge:
        return SubListClaimColumn;
    }
    return 0;
}

namespace {

// `width` is the number of characters the caption is padded to.
struct Caption {
    const char *text;
    int width;
};

// Pads each caption with blanks on the right and joins them with bars: "Admitted" with width 13
// gets five blanks. A caption longer than its width is kept whole.
QString header(std::initializer_list<Caption> captions)
{
    QStringList parts;
    for (const Caption &c : captions)
        parts << QString::fromLatin1(c.text).leftJustified(c.width, u' ');
    return parts.join(u'|');
}

} // namespace

// `emptyList` matters to the Posted tab alone, where the captions stay the same and three widths
// differ, for example 64 against 67 for the patient's name.
QString listHeader(Tab tab, bool emptyList)
{
    switch (tab) {
    case Tab::InPatient:
        return header({{"Patient Name", 63}, {"Admitted", 13}, {"Discharged", 14}, {"Account #", 12}, {"Admission #", 11}});
    case Tab::OutPatient:
        return header({{"Patient Name", 70}, {"OPD Number", 16}, {"Account Number", 15}, {"Birth Date", 13}});
    case Tab::Discharge:
        return header({{"Patient Name", 67}, {"Birth Date", 13}, {"Hospital Number", 20}, {"Admission Number", 16}});
    case Tab::Computed:
        return header({{"Patient Name", 77}, {"Admission #", 14}, {"Account #", 13}, {"Date Computed", 16},
                       {"Computed by", 48}});
    case Tab::Posted:
        if (emptyList)
            return header({{"Patient Name", 64}, {"Member Number", 14}, {"Admitted", 13}, {"Discharged", 12},
                           {"Admission #", 12}, {"Transmittal", 13}, {"Refiled", 11}});
        return header({{"Patient Name", 67}, {"Member Number", 14}, {"Admitted", 13}, {"Discharged", 12},
                       {"Admission #", 12}, {"Transmittal", 14}, {"Refiled", 17}});
    }
    return {};
}

QString subListHeader()
{
    return QStringLiteral("Patient Name                                                       |Discharged|"
                          "Admission Number |Account Number          ");
}

// The test is whether a number was read, not what it is, so "1234" becomes "1234B" and "0" becomes
// "0B"; a text that is no number is searched as typed.
QString outPatientSearchText(const QString &typed)
{
    return fmt::readNumber(typed) ? typed + u'B' : typed;
}

int searchKey(int keyAscii)
{
    return fmt::capitalQuoteAsBlank(keyAscii);
}

// The first character after the blanks decides: " 12 A" is searched by number, "A12" by name, and
// a blank text by name as well.
bool searchesByNumber(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t.at(0).isDigit();
}

// Both procedures are given the same four arguments in this order, so only the procedure's name
// depends on the search text.
ListCall computedListCall(const QString &search, Sex sex, PatientType type, int recent)
{
    ListCall call;
    call.procedure = searchesByNumber(search) ? QStringLiteral("Medicare..Medic_PatientComputedListInOutByID")
                                              : QStringLiteral("Medicare..Medic_PatientComputedInOutList");
    call.args = {search, QString::number(static_cast<int>(sex)), QString::number(static_cast<int>(type)),
                 QString::number(recent)};
    return call;
}

ListCall postedListCall(const QString &search, const QString &comboText, int comboIndex, PatientType type,
                        int withPayments)
{
    ListCall call;
    call.procedure = searchesByNumber(search) ? QStringLiteral("Medicare..Medic_PatientPostedListIPByID")
                                              : QStringLiteral("Medicare..Medic_PatientPostedIPList");
    // The combo's text is compared without its blanks, so "A L L" counts as "ALL". That passes 1
    // and no index; any other entry passes 2 and its index as text.
    QString compact = comboText;
    compact.remove(u' ');
    const bool all = compact == QLatin1String("ALL");
    call.args = {search, all ? 1 : 2, all ? QString() : QString::number(comboIndex),
                 QString::number(static_cast<int>(type)), withPayments};
    return call;
}

QString directFilingDeleteQuestion(const QString &key, const QString &patientName)
{
    // Number and name go in with a single arg call, so a percent sign and digit inside the number
    // are not taken for a place to fill. A blank name drops the " of " with it.
    const QString name = patientName.trimmed();
    return QStringLiteral("Are you sure you want to delete the direct filing %1%2?")
        .arg(key.trimmed(), name.isEmpty() ? QString() : QStringLiteral(" of ") + name);
}

RowMark transmittedMark() { return {QColor(255, 192, 192), std::nullopt}; }
RowMark filedMark() { return {QColor(255, 255, 128), std::nullopt}; }
RowMark form1Mark() { return {QColor(202, 215, 249), QColor(Qt::black)}; }
RowMark highlightMark() { return {QColor(192, 192, 255), std::nullopt}; }

// Transmitted comes first: a claim that is both filed and transmitted gets the transmitted colour.
std::optional<RowMark> statusMark(bool transmitted, bool filed)
{
    if (transmitted)
        return transmittedMark();
    if (filed)
        return filedMark();
    return std::nullopt;
}

// Exact text, capital included: "true" or "1" does not highlight the row.
bool isHighlighted(const QString &flagCell)
{
    return flagCell == QLatin1String("True");
}

// ---------------------------------------------------------------------------
// Options by tab and rights
// ---------------------------------------------------------------------------

QDate form1RuleStart()
{
    return {2015, 4, 28};
}

// At this one site the rule decides for each in-patient row, and for an out-patient row unless its
// visit day is known to be before the start. So 27 April 2015 answers false, 28 April true, and an
// invalid day true.
bool form1RuleDecides(const QString &siteCode, Tab tab, const QDate &visitDay)
{
    if (siteCode != QLatin1String(site::HOVEK))
        return false;
    if (tab == Tab::InPatient)
        return true;
    return tab == Tab::OutPatient && !(visitDay.isValid() && visitDay < form1RuleStart());
}

namespace {

// Whether an item is one of the menus that hold another.
bool holdsItem(const QString &menu, const QString &item)
{
    // Climbs from the item through its parents until `menu` is met. An item is not its own holder,
    // and an unknown item or one without a parent answers false.
    const menus::MenuItem *m = menus::findItem(menus::MenuWindow::Main, item);
    for (; m && !m->parent.isEmpty(); m = menus::findItem(menus::MenuWindow::Main, m->parent))
        if (m->parent == menu)
            return true;
    return false;
}

} // namespace

// A grant covers the given item and the menus above it, since a menu that stayed closed would keep
// the item out of reach. One site's grant then depends on the tab, the others' on the row's Form 1
// rule, where an undecided rule counts as no.
bool siteGrantsItem(const Standing &at, const QString &item)
{
    const QString given = rights::itemGivenBySite(at.siteCode);
    if (item.isEmpty() || given.isEmpty() || (item != given && !holdsItem(item, given)))
        return false;
    if (at.siteCode == QLatin1String(site::QJ))
        return at.tab == Tab::InPatient || at.tab == Tab::OutPatient || at.tab == Tab::Discharge;
    return at.row.form1Rule.value_or(false);
}

bool userSettingAsksPassword(const QString &siteCode)
{
    for (const char *s : {site::MELQ, site::TOZAVE, site::TXAV, site::ZORB})
        if (siteCode == QLatin1String(s))
            return true;
    return false;
}

// The site's grant is asked first and needs no right of the login. After it, a login without a
// `holds` function is refused everything, and mnuUserSetting needs more than the right: a login
// that sets users' rights, or a site listed in userSettingAsksPassword.
bool commandAllowed(const Standing &at, const QString &item, const LoginRights &login)
{
    if (siteGrantsItem(at, item))
        return true;
    if (!login.holds || !login.holds(item))
        return false;
    return item != QLatin1String("mnuUserSetting") || login.setsUsersRights || userSettingAsksPassword(at.siteCode);
}

// Each entry gives a toolbar position, a menu item and whether the state of tab and row allows it.
// Position 0 marks an item without a button; the others are the positions of toolButtons.
std::vector<OptionSetting> offeredOptions(const Standing &at, const LoginRights &login)
{
    const bool posted = at.tab == Tab::Posted;
    const bool computed = at.tab == Tab::Computed;
    const bool row = !at.row.claim.isEmpty();
    // Where the Form 1 rule decides, it decides alone: a row it refuses is
    // refused to every login.
    const bool automatic = at.row.form1Rule.value_or(!posted) && row;
    // `at.row.computed` speaks of the selected row, while `computed` above means that the Computed
    // tab is open.
    const bool formThree = !posted && at.row.computed;
    // Turns an item off once it is among those already printed for the row.
    const auto once = [&at](const char *item) { return !at.row.printed.contains(QLatin1String(item)); };
    std::vector<OptionSetting> settings = {
        {3, QStringLiteral("mnuMedicareDataEntry"), dataEntryActs(at.tab, at.siteCode) && row},
        {4, QStringLiteral("mnuAutomaticComputation"), automatic},
        {5, QStringLiteral("mnuFeeAdjustment"), false},
        {7, QStringLiteral("mnuPaymentEntry"), posted && row},
        {9, QStringLiteral("mnuSOAComplete"), !posted && row},
        {10, QStringLiteral("mnuForm3"), !posted},
        {0, QStringLiteral("mnuMedicareClaim"), posted && row},
        {12, QStringLiteral("mnuTransmittalReport"), true},
        {0, QStringLiteral("mnuReason"), posted},
        {0, QStringLiteral("mnuPHICReceived"), posted && row},
        {0, QStringLiteral("mnuForm1"), true},
        {0, QStringLiteral("mnuCF3MCP"), computed && row && once("mnuCF3MCP")},
        {0, QStringLiteral("mnuCF3NonMCP"), computed && row && once("mnuCF3NonMCP")},
        {1, QString(), false},
        {11, QString(), false},
        // The menu holding the items the sites give (its own right, or the
        // site's grant of an item it holds).
        {0, QStringLiteral("mnuDataEntry"), true},
        {0, QStringLiteral("mnuCF4Entry"), row},
        {0, QStringLiteral("mnuMaternityEntry"), (computed || posted) && row},
        {0, QStringLiteral("mnuSlashing"), row},
        {0, QStringLiteral("mnuRTHClaims"), (computed || posted) && row},
        {0, QStringLiteral("mnuViewResults"), row},
        {0, QStringLiteral("mnuPHICSummaryVer1"), row},
        {0, QStringLiteral("mnuPHICSummaryVer2"), row},
        {0, QStringLiteral("mnuSOAMaternity"), row},
        {0, QStringLiteral("mnuOldFormat"), formThree},
        {0, QStringLiteral("mnuNewFormat"), formThree},
        {0, QStringLiteral("mnuACRFormat"), formThree},
        {0, QStringLiteral("mnuACRFormatPreprinted"), formThree},
        {0, QStringLiteral("mnuPartVStandard"),
         partVStandardPrint(at.row.admitted, at.formsFrom, at.siteCode) != PartVPrint::Nothing},
        {0, QStringLiteral("mnuPartVBlank"), partVBlankPrint(at.serverNow, at.formsFrom, at.siteCode) != PartVPrint::Nothing},
        {0, QStringLiteral("mnuHemoLedger"), row},
        {0, QStringLiteral("mnuChemoLedger"), row},
        {0, QStringLiteral("mnuRadioLedger"), row},
        {0, QStringLiteral("mnuPatientXML"), row},
        {0, QStringLiteral("mnuCF4Page1"), !posted && row},
        {0, QStringLiteral("mnuCF4Page2"), !posted && row},
        // The pages of the row's claim; on the Posted list these print none.
        {0, QStringLiteral("mnu_CF1_Complete"), !posted && row},
        {0, QStringLiteral("mnuClaimForm3_NewPCR"), !posted && row},
        {0, QStringLiteral("mnuClaimForm3_NewMCP"), !posted && row},
        {0, QStringLiteral("mnu_CSFComplete"), !posted && row},
        {0, QStringLiteral("mnu_CourseWard"), !posted && row},
        {0, QStringLiteral("mnu_DrugsMeds"), !posted && row},
        {0, QStringLiteral("mnuPart4and5"), row},
    };
    // Rights can only take away here: an entry that is off stays off even where the site grants
    // its item, and an entry without an item ends up off.
    for (OptionSetting &s : settings)
        s.enabled = s.enabled && !s.menuItem.isEmpty() && commandAllowed(at, s.menuItem, login);
    return settings;
}

// Built on the first call and kept for the whole run, so the pointers that toolButton hands out
// stay valid. Where the last text is filled, it is the item that offeredOptions lists at the same
// position, so the two tables must change together.
const std::vector<ToolButton> &toolButtons()
{
    static const std::vector<ToolButton> buttons = {
        {1, QStringLiteral("Manual Posting"), {}, {}},
        {2, {}, {}, {}},
        {3, QStringLiteral("Data Entry"), QStringLiteral("mnuMedicareDataEntry"), QStringLiteral("mnuMedicareDataEntry")},
        {4, QStringLiteral("Automatic Computation"), QStringLiteral("mnuAutomaticComputation"),
         QStringLiteral("mnuAutomaticComputation")},
        {5, QStringLiteral("Medicare Fee Update"), {}, {}},
        {6, {}, {}, {}},
        {7, QStringLiteral("Payment Entry"), QStringLiteral("mnuPaymentEntry"), QStringLiteral("mnuPaymentEntry")},
        {8, {}, {}, {}},
        {9, QStringLiteral("Statement of Accounts"), QStringLiteral("PrintStatementOfAccounts"),
         QStringLiteral("mnuSOAComplete")},
        {10, QStringLiteral("Form III and IV"), QStringLiteral("mnuNewFormat"), QStringLiteral("mnuForm3")},
        {11, QStringLiteral("Medicare Claim ( Form II )"), {}, {}},
        {12, QStringLiteral("Transmittal Report"), QStringLiteral("mnuTransmittalReport"),
         QStringLiteral("mnuTransmittalReport")},
    };
    return buttons;
}

// Null for a position that is not in the table; positions start at 1, so the 0 of offeredOptions
// finds no button.
const ToolButton *toolButton(int position)
{
    for (const ToolButton &b : toolButtons())
        if (b.position == position)
            return &b;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Automatic computation
// ---------------------------------------------------------------------------

namespace {

// Year first with fixed widths, so that comparing two texts as characters puts them in date order.
// Text that cannot be read as a date is returned unchanged.
QString sortableDate(const QString &text)
{
    if (text.isEmpty())
        return {};
    const auto read = fmt::readDate(text);
    return read ? fmt::formatDate(*read, QStringLiteral("yyyy/mm/dd")) : text;
}

} // namespace

// A start day belongs to the newer generation: 2009/04/04 is Old and 2009/04/05 is no longer so.
// An empty admission sorts before both limits and is Old. The order of the tests matters, as the
// first limit reached decides.
Generation computationGeneration(const QString &admissionText, const QDateTime &acrImplementationDate)
{
    const QString admitted = sortableDate(admissionText);
    if (admitted < QLatin1String("2009/04/05"))
        return Generation::Old;
    if (admitted < fmt::formatDate(acrImplementationDate, QStringLiteral("yyyy/mm/dd")))
        return Generation::New;
    return Generation::AllCaseRates;
}

QString windowName(ComputationWindow window)
{
    switch (window) {
    case ComputationWindow::frmMedComputation: return QStringLiteral("frmMedComputation");
    case ComputationWindow::frmMedComputationOP: return QStringLiteral("frmMedComputationOP");
    case ComputationWindow::frmMedComputationNew: return QStringLiteral("frmMedComputationNew");
    case ComputationWindow::frmMedComputationOPNew: return QStringLiteral("frmMedComputationOPNew");
    case ComputationWindow::frmMedComputationACR: return QStringLiteral("frmMedComputationACR");
    case ComputationWindow::frmMedComputationOPACR: return QStringLiteral("frmMedComputationOPACR");
    }
    return {};
}

// The Computed tab lists claims of both paths, so the caller's option decides there and may be
// unset. Posted has no path, as nothing is computed from it.
std::optional<Path> computationPath(Tab tab, std::optional<Path> computedOption)
{
    switch (tab) {
    case Tab::InPatient:
    case Tab::Discharge:
        return Path::InPatient;
    case Tab::OutPatient:
        return Path::OutPatient;
    case Tab::Computed:
        return computedOption;
    case Tab::Posted:
        return std::nullopt;
    }
    return std::nullopt;
}

// The Old generation has no count key on any tab, because decideComputation skips the day counts
// for it. `path` is looked at only on the Computed tab, and only for the newer generations.
ComputationRoute computationRoute(Tab tab, Path path, Generation generation)
{
    const bool old = generation == Generation::Old;
    switch (tab) {
    case Tab::InPatient:
        return old ? ComputationRoute{false, CountKey::None, false, RemoveFrom::CurrentList}
                   : ComputationRoute{true, CountKey::HospNumOfClaim, false, RemoveFrom::CurrentList};
    case Tab::OutPatient:
        return old ? ComputationRoute{false, CountKey::None, false, RemoveFrom::CurrentList}
                   : ComputationRoute{true, CountKey::HospNumOfClaim, true, RemoveFrom::CurrentList};
    case Tab::Discharge:
        return old ? ComputationRoute{false, CountKey::None, false, RemoveFrom::SubList}
                   : ComputationRoute{false, CountKey::DischargeMainList, false, RemoveFrom::SubList};
    case Tab::Computed:
        if (old)
            return {false, CountKey::None, false, RemoveFrom::Nothing};
        // A claim computed again is still computed: taken off the list, it
        // would leave a blank row where the search still finds it.
        if (path == Path::InPatient)
            return {false, CountKey::ComputedList, false, RemoveFrom::ReadListAgain};
        return {true, CountKey::ComputedList, true, RemoveFrom::Nothing};
    // Leaves the switch for the default route, since computationPath gives this tab no path.
    case Tab::Posted:
        break;
    }
    return {};
}

// Reaching the limit already refuses, one day before it does not. PhilHealth is tested first, so
// its message is the one shown when both limits are reached; an OWWA count that was not taken is
// passed over.
std::optional<QString> dayLimitRefusal(const QString &siteCode, int philHealthDays,
                                       const std::optional<int> &owwaDays)
{
    if (siteCode != QLatin1String(site::VEQ))
        return std::nullopt;
    if (philHealthDays >= YearlyDayLimit)
        return QStringLiteral("Warning:Patient already consumed the maximum of 45 days in a year for PhilHealth.");
    if (owwaDays && *owwaDays >= YearlyDayLimit)
        return QStringLiteral("Warning:Patient already consumed the maximum of 45 days in a year for OWWA.");
    return std::nullopt;
}

// False only where the PhilHealth days alone refuse the claim, which spares the second count. It
// must use the same site and limit as dayLimitRefusal.
bool needsOwwaCount(const QString &siteCode, int philHealthDays)
{
    return !(siteCode == QLatin1String(site::VEQ) && philHealthDays >= YearlyDayLimit);
}

ComputationWindow computationWindow(Generation generation, Path path, bool erRule, const QString &erTag,
                                    const QString &siteCode)
{
    bool inPatient = path == Path::InPatient;
    // An out-patient claim gets the in-patient window only when all of these hold: the route uses
    // the ER rule, the generation is not Old, the tag is exactly "W/ ER" and the site is this one.
    if (!inPatient && erRule && generation != Generation::Old && erTag == QLatin1String("W/ ER") &&
        siteCode == QLatin1String(site::ZORB))
        inPatient = true;
    switch (generation) {
    case Generation::Old:
        return inPatient ? ComputationWindow::frmMedComputation : ComputationWindow::frmMedComputationOP;
    case Generation::New:
        return inPatient ? ComputationWindow::frmMedComputationNew : ComputationWindow::frmMedComputationOPNew;
    case Generation::AllCaseRates:
        return inPatient ? ComputationWindow::frmMedComputationACR : ComputationWindow::frmMedComputationOPACR;
    }
    return ComputationWindow::frmMedComputation;
}

// Asks `facts` only for what the route needs, and in a fixed order: the claim is taken before the
// days are counted, and the ER tag is fetched after the limits have passed. A refused decision
// returns with its message and without a window chosen.
ComputationDecision decideComputation(Tab tab, Path path, const QString &siteCode,
                                      const QDateTime &acrImplementationDate, ComputationFacts &facts)
{
    const Generation generation = computationGeneration(facts.admissionText(), acrImplementationDate);
    const ComputationRoute route = computationRoute(tab, path, generation);
    ComputationDecision decision;
    decision.removeFrom = route.removeFrom;
    if (generation != Generation::Old) {
        if (route.writesMIDNum)
            facts.takeClaim();
        const int philHealth = facts.days(route.countKey, false);
        std::optional<int> owwa;
        if (needsOwwaCount(siteCode, philHealth))
            owwa = facts.days(route.countKey, true);
        decision.refusal = dayLimitRefusal(siteCode, philHealth, owwa);
        if (decision.refusal)
            return decision;
    }
    const QString tag = route.erRule ? facts.erTag() : QString();
    decision.window = computationWindow(generation, path, route.erRule, tag, siteCode);
    return decision;
}

// ---------------------------------------------------------------------------
// Data entry
// ---------------------------------------------------------------------------

QString windowName(EntryWindow window)
{
    switch (window) {
    case EntryWindow::frmEntryACR: return QStringLiteral("frmEntryACR");
    case EntryWindow::frmEntry: return QStringLiteral("frmEntry");
    case EntryWindow::frmOldEntry: return QStringLiteral("frmOldEntry");
    case EntryWindow::frmDirect: return QStringLiteral("frmDirect");
    }
    return {};
}

// On the Computed and Posted tabs for each site; at this one site on the other tabs as well.
bool dataEntryActs(Tab tab, const QString &siteCode)
{
    return tab == Tab::Computed || tab == Tab::Posted || siteCode == QLatin1String(site::QJ);
}

// The admission counts from midnight, so a start set at midnight includes its own day. The
// case-rate start is tested first and wins when both starts have been reached.
EntryWindow entryWindow(const QDate &admission, const QDateTime &acrImplementationDate,
                        const QDateTime &formsImplementationDate)
{
    const QDateTime admitted(admission, QTime(0, 0));
    if (admitted >= acrImplementationDate)
        return EntryWindow::frmEntryACR;
    if (admitted >= formsImplementationDate)
        return EntryWindow::frmEntry;
    return EntryWindow::frmOldEntry;
}

// ---------------------------------------------------------------------------
// Print launchers
// ---------------------------------------------------------------------------

PartVPrint partVStandardPrint(const std::optional<QDateTime> &admitted, const QDateTime &formsImplementationDate,
                              const QString &siteCode)
{
    // Applies partVBlankPrint's rule to the admission in place of the server's date; without an
    // admission there is nothing to print.
    return admitted ? partVBlankPrint(*admitted, formsImplementationDate, siteCode) : PartVPrint::Nothing;
}

// From the start of the new forms on, each site gets the same blank. Before it, one site prints
// nothing and the others print Part V.
PartVPrint partVBlankPrint(const QDateTime &serverDate, const QDateTime &formsImplementationDate, const QString &siteCode)
{
    if (serverDate >= formsImplementationDate)
        return PartVPrint::BlankPartsIVAndV;
    return siteCode == QLatin1String(site::ZUNTA) ? PartVPrint::Nothing : PartVPrint::PartV;
}

int standardFormatNewType(const QDateTime &serverDate, const QDateTime &formsImplementationDate)
{
    return serverDate >= formsImplementationDate ? 8 : 3;
}

std::vector<AcrPage> acrPages(int physicianCount, const std::optional<QDateTime> &admitted,
                              const QDateTime &acrImplementationDate)
{
    // The page counts each role from 1: page n shows the n-th of each.
    const bool caseRates = admitted && admitted->date() >= acrImplementationDate.date();
    // At least one page, even with no physician counted. Three physicians under case rates give
    // the pages {1,1,1}, {2,2,2} and {3,3,3}; before case rates, or without an admission, the same
    // three give {1,1,1} alone.
    const int pages = caseRates && physicianCount > 1 ? physicianCount : 1;
    std::vector<AcrPage> result;
    for (int n = 1; n <= pages; ++n)
        result.push_back({n, n, n});
    return result;
}

// Fractions are cut off, so 2.7 counts as 2, and zero or less gives 0.
int physicianCountOf(const QString &countText)
{
    const double n = fmt::leadingNumber(countText);
    return n > 0 ? static_cast<int>(n) : 0;
}

// Zero prints as an empty text and not as 0.00; 1234.5 gives "1,234.50".
QString partTotalText(double amount)
{
    return amount == 0 ? QString() : fmt::formatNumber(amount, QStringLiteral("###,###,##0.00"));
}

// Blanks around the key are ignored for the test only, so a caller that looks the key up has to
// trim it itself if that is wanted.
bool isNumericKey(const QString &key)
{
    return fmt::readNumber(key.trimmed()).has_value();
}

// The caller keeps `counter` between calls and starts it at 0. With `pictures` 3 the calls answer
// 1, 2, 1, 2: after 2 the counter stands at 3, which sends it back to 1.
int blinkStep(int &counter, int pictures)
{
    if (counter == 0 || counter >= pictures)
        counter = 1;
    const int picture = counter;
    ++counter;
    return picture;
}

} // namespace cd::mainwin
