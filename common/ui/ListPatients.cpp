/*
 * Lets the user pick a patient from a list that is queried again as the search text, dates or
 * payment filter change, and finds a package by its code. ListPatients passes its inputs to the
 * shared frmListPatients window, shows it modally and reads MemberNumber once it has closed.
 * Package searches go to the database directly and open a second picker only when several rows
 * match. A failed list or package query is reported where it happens, and the list or search then
 * counts as empty or unsuccessful.
 */
#include "common/ui/ListPatients.h"

#include "common/Globals.h"
#include "common/ui/GridColor.h"
#include "common/ui/Searcher.h"
#include "common/ServiceError.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

frmListPatients::frmListPatients()
{
    setObjectName(QStringLiteral("frmListPatients"));
    setWindowTitle(QStringLiteral("List of Patients"));
    auto *layout = new QVBoxLayout(this);

    fraSearch = ui::make<QGroupBox>(this, QStringLiteral("fraSearch"),
                                    QStringLiteral("&1. Type first few letters of name or Member Number"));
    auto *searchLayout = new QVBoxLayout(fraSearch);
    txtSearch = ui::make<QLineEdit>(fraSearch, QStringLiteral("txtSearch"));
    searchLayout->addWidget(txtSearch);
    layout->addWidget(fraSearch);

    auto *filters = new QHBoxLayout;
    chkRange = ui::make<QCheckBox>(this, QStringLiteral("chkRange"), QStringLiteral("Discharges Range"));
    fraRange = ui::make<QFrame>(this, QStringLiteral("fraRange"));
    auto *rangeLayout = new QHBoxLayout(fraRange);
    dtStart = ui::make<ui::DatePicker>(fraRange, QStringLiteral("dtStart"));
    lblTo = ui::make<QLabel>(fraRange, QStringLiteral("lblTo"), QStringLiteral("TO"));
    dtEnd = ui::make<ui::DatePicker>(fraRange, QStringLiteral("dtEnd"));
    rangeLayout->addWidget(dtStart);
    rangeLayout->addWidget(lblTo);
    rangeLayout->addWidget(dtEnd);
    chkWithOutPayment = ui::make<QCheckBox>(this, QStringLiteral("chkWithOutPayment"), QStringLiteral("Without Payment"));
    filters->addWidget(chkRange);
    filters->addWidget(fraRange);
    filters->addWidget(chkWithOutPayment);
    layout->addLayout(filters);

    fraList = ui::make<QGroupBox>(this, QStringLiteral("fraList"), QStringLiteral("2. Select patient then click OK."));
    auto *listLayout = new QVBoxLayout(fraList);
    flexMSHList = ui::make<ui::ListGrid>(fraList, QStringLiteral("flexMSHList"));
    flexMSHList->setFixedRows(1);
    flexMSHList->setFixedCols(0);
    listLayout->addWidget(flexMSHList);
    layout->addWidget(fraList, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = ui::make<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(8000), ui::twipsToPixels(6000));

    // Set before the handlers below are connected, so neither call starts a query. The date frame
    // is enabled from the start, which agrees with the checked range box.
    chkRange->setChecked(true);
    chkWithOutPayment->setChecked(true);

    ui::onClick(chkRange, [this] { fraRange->setEnabled(chkRange->isChecked()); });
    ui::onChange(txtSearch, [this] { LoadList(); });
    ui::onChange(dtStart, [this] { LoadList(); });
    ui::onChange(dtEnd, [this] { LoadList(); });
    ui::onClick(chkWithOutPayment, [this] { LoadList(); });
    ui::onGotFocus(txtSearch, [this] { txtSearch->selectAll(); });
    ui::keysFollow(txtSearch, fmt::capital);
    // Down moves to the list only if its first row has text in both leading columns, so the focus
    // does not land in an empty grid.
    ui::onKeyDown(txtSearch, [this](int &key, Qt::KeyboardModifiers) {
        if (key == ui::keys::Down && !flexMSHList->textMatrix(1, 0).isEmpty()
            && !flexMSHList->textMatrix(1, 1).isEmpty())
            flexMSHList->setFocus();
    });
    connect(flexMSHList, &ui::ListGrid::enterCell, this, [this] { modTemp::SetGridColor(*flexMSHList); });
    connect(flexMSHList, &ui::ListGrid::cellDblClick, this, [this] { cmdOK_Click(); });
    // Enter chooses the current row just as a double click does; the code is set to 0 first to
    // mark the key as used.
    ui::onKeyPress(flexMSHList, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            cmdOK_Click();
        }
    });
    ui::onClick(cmdOK, [this] { cmdOK_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmListPatients::formLoad()
{
    // Cleared on each load, so closing the window without choosing returns an empty number and not
    // the one from the last showing.
    MemberNumber.clear();
    listLoaded_ = false;
    // The server's date is preferred over the workstation's, which serves only when no valid
    // server date is held.
    const QDate today = globals().gServerDate().isValid() ? globals().gServerDate().date() : QDate::currentDate();
    // Each of these three assignments can run LoadList through its change handler. listLoaded_
    // records that, so the call below is made only when the values were already the same and no
    // handler fired.
    dtStart->setValue(today);
    dtEnd->setValue(today);
    txtSearch->setText(Search);
    if (!listLoaded_)
        LoadList(); // none of the changes above changed anything
}

void frmListPatients::LoadList()
{
    if (!isLoaded())
        return; // the controls are being set up before the load
    listLoaded_ = true;
    ui::WaitCursor wait;
    flexMSHList->clear();
    flexMSHList->setFixedCols(0);
    // A blank TypeName gives the member caption with three named columns. Otherwise the type names
    // the number column: "Hospital" gives "Hospital #" followed by "Name of Member".
    const QString header = TypeName.trimmed().isEmpty()
                               ? QStringLiteral("Member # |<Name of Member |<Confinement")
                               : QStringLiteral("<") + TypeName.trimmed() + QStringLiteral(" # |<Name of Member");
    // Stays empty when the call fails, so the grid shows no rows and OK is disabled after the
    // message.
    db::Recordset rs;
    try {
        // The dates go as month/day/year text. The last argument is the reverse of the check box:
        // 0 when "Without Payment" is checked, 1 when it is not.
        rs = globals().db().call(
            QStringLiteral("Medicare..Medic_ListPatients_ByDischarges"),
            {txtSearch->text(), fmt::formatDate(dtStart->value(), QStringLiteral("mm/dd/yyyy")),
             fmt::formatDate(dtEnd->value(), QStringLiteral("mm/dd/yyyy")), chkWithOutPayment->isChecked() ? 0 : 1});
    } catch (const db::DbError &e) {
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
    flexMSHList->bind(rs);
    flexMSHList->setFormatString(header);
    // Shares the width 1 : 3 : 2. A width of 600 gives 100, 300 and 200; the division drops the
    // remainder, so 605 gives the same and leaves 5 over.
    flexMSHList->setColumnLayout([](int width) {
        const int part = width / 6;
        return std::vector<int>{part, 3 * part, 2 * part};
    });
    cmdOK->setEnabled(!rs.isEmpty());
    modTemp::SetGridColor(*flexMSHList);
}

void frmListPatients::cmdOK_Click()
{
    // Column 0 holds the number whatever caption TypeName gave it. ShowList reads the field after
    // the window has closed.
    MemberNumber = flexMSHList->textMatrix(flexMSHList->row(), 0);
    close();
}

void frmListPatients::cmdCancel_Click()
{
    MemberNumber.clear();
    close();
}

QString ListPatients::ShowList(const QString &search, const QString &listOption)
{
    try {
        // The window is a shared instance, so an empty title or type name here leaves the one it
        // already has. Search must be set before showModal, because formLoad copies it into the
        // text box.
        auto &list = ui::instance<frmListPatients>();
        if (!formTitle_.isEmpty())
            list.setWindowTitle(formTitle_);
        if (!typeName_.isEmpty())
            list.TypeName = typeName_;
        list.Search = search.trimmed();
        list.ListOptions = listOption.trimmed();
        ui::showModal(list);
        return list.MemberNumber;
    } catch (const db::DbError &e) {
        // Errors of the list query do not arrive here, since LoadList catches and shows them
        // itself.
        throw ServiceError(QStringLiteral("Drasnel.ShowList"), e);
    }
}

bool ListPatients::SearchPackage(const QString &code)
{
    db::Recordset rs;
    try {
        rs = globals().db().call(QStringLiteral("Patient_Data..sp_Adm_SearchPackage"), {code});
    } catch (const db::DbError &e) {
        // The search stops as if nothing was picked; the caller's box keeps the focus.
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
        return false;
    }
    if (rs.recordCount() == 1) {
        code_ = rs.text(QStringLiteral("code"));
        description_ = rs.text(QStringLiteral("Description"));
        return true;
    }
    if (rs.isEmpty()) {
        ui::msgBox(QStringLiteral("Invalid Code!"), ui::Icon::Critical);
        return false;
    }
    // Reached only with two or more matches. The inputs are set before the picker opens, and its
    // results are taken only if Valid is set, so cancelling leaves code_ and description_ as they
    // were.
    auto &picker = ui::instance<frmSearcher>();
    picker.SearchCaption = QStringLiteral("Type of Package");
    picker.Criteria = code;
    picker.Query = QStringLiteral("Patient_Data..sp_Adm_SearchPackage '##'");
    ui::showModal(picker);
    if (!picker.Valid)
        return false;
    code_ = picker.code;
    description_ = picker.Description;
    return true;
}

// Globals owns the object through a shared pointer. The reference is good only while that pointer
// is held, so ask again rather than store it.
ListPatients &modTemp::gListPatients()
{
    auto &g = globals();
    if (!g.gListPatients)
        g.gListPatients = std::make_shared<ListPatients>();
    return *g.gListPatients;
}

} // namespace cd
