/*
 * Holds two fixed lists, the claims section's people and the paying companies, as function-local
 * statics. Each list is built on the first call of its function and handed out by const reference,
 * so later calls cost nothing and callers share one copy.
 */
#include "demo/Model.h"

namespace cd::demo {

// Values are matched to the fields of StaffMember by position, so a field added or moved there
// must be followed in each row here. The first row is the only one with true in the seventh place.
const std::vector<StaffMember> &staff()
{
    // The claims section (department 8) over the years; the supervisor
    // approves guarded operations.
    static const std::vector<StaffMember> list = {
        {QStringLiteral("0801"), QStringLiteral("SANTOS"), QStringLiteral("Maria Luisa"), QStringLiteral("Reyes"),
         QStringLiteral("MLS"), QStringLiteral("8"), true, 0, 9999},
        {QStringLiteral("0802"), QStringLiteral("REYES"), QStringLiteral("Jonathan"), QStringLiteral("Cruz"),
         QStringLiteral("JCR"), QStringLiteral("8"), false, 0, 2015},
        {QStringLiteral("0803"), QStringLiteral("DELA CRUZ"), QStringLiteral("Ana Marie"), QStringLiteral("Bautista"),
         QStringLiteral("ABD"), QStringLiteral("8"), false, 2010, 9999},
        {QStringLiteral("0804"), QStringLiteral("BAUTISTA"), QStringLiteral("Kristine"), QStringLiteral("Lopez"),
         QStringLiteral("KLB"), QStringLiteral("8"), false, 2014, 9999},
        {QStringLiteral("0805"), QStringLiteral("GARCIA"), QStringLiteral("Paolo"), QStringLiteral("Manalo"),
         QStringLiteral("PMG"), QStringLiteral("8"), false, 2018, 9999},
        {QStringLiteral("0806"), QStringLiteral("MENDOZA"), QStringLiteral("Rhea"), QStringLiteral("Villanueva"),
         QStringLiteral("RVM"), QStringLiteral("8"), false, 2021, 9999},
    };
    // The reference stays valid after the return because the list is static, not a local of the
    // call.
    return list;
}

// The codes use two prefixes, C- and H-, each with its own run of numbers; a new row needs a code
// not yet taken.
const std::vector<Company> &companies()
{
    // Employers and health plans of the town that pay their people's bills.
    static const std::vector<Company> list = {
        {QStringLiteral("C-0101"), QStringLiteral("MAUNLAD AGRI-TRADING COOPERATIVE")},
        {QStringLiteral("C-0102"), QStringLiteral("CALAUAN RICE MILLS CORPORATION")},
        {QStringLiteral("C-0103"), QStringLiteral("LAGUNA LAKESHORE TRANSPORT, INC.")},
        {QStringLiteral("H-0201"), QStringLiteral("BAYANIHAN MUTUAL HEALTH PLAN")},
        {QStringLiteral("H-0202"), QStringLiteral("SOUTHERN TAGALOG CARE ASSURANCE")},
    };
    return list;
}

} // namespace cd::demo
