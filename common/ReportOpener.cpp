/*
 * Keeps one unowned opener pointer, without locking; the setter returns the previous one for
 * restoring.
 */
#include "common/ReportOpener.h"

namespace cd {

namespace {
ReportOpener *g_opener = nullptr;
}

ReportOpener *reportOpener()
{
    return g_opener;
}

ReportOpener *setReportOpener(ReportOpener *opener)
{
    ReportOpener *previous = g_opener;
    g_opener = opener;
    return previous;
}

} // namespace cd
