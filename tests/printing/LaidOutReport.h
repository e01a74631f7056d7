#pragma once
// A report of a viewer laid out as the viewer loads it for a caller's
// inputs, to read its rows and lines (tests/support/ReportBands.h).
#include "common/Navigator.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "printing/ViewerRules.h"

#include <gtest/gtest.h>

namespace cd::test {

// The viewer's inputs are cleared and set to `inputs` first; a load that
// fails fails the test and answers an empty document.
inline report::Document laidOutReport(db::Database &db, nav::Viewer viewer, const nav::ViewerInputs &inputs)
{
    const printing::ViewerRules &rules = printing::viewerRules(viewer);
    rules.inputs().clear();
    rules.inputs().apply(inputs);
    printing::ViewerLoad load(rules.inputs(), db);
    try {
        printing::loadReport(rules.catalogue(), load);
    } catch (...) {
        ADD_FAILURE() << printing::failureDescription(std::current_exception()).toStdString();
        return {};
    }
    return load.report->render();
}

} // namespace cd::test
