#pragma once
// The report viewers' windows offscreen: a user on the program's own
// connection, the hospital's name, site DEMO, templates written by the test
// into a folder of their own, automatic exports into another, prompts
// answered from a script; every window and viewer input gone afterwards.
#include "common/Globals.h"
#include "platform/report/TemplateLocator.h"
#include "platform/ui/Ui.h"
#include "printing/ReportExport.h"
#include "printing/ViewerRules.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <vector>

namespace cd::test {

// A page that shows one parameter, over a table that follows the log-on (or,
// with a location without a ".", one that cannot).
inline QString parameterPage(const char *parameter, const char *table = "Medicare.dbo.tbMedPatient")
{
    return QStringLiteral("parameter \"%1\" text\n"
                          "table T = %2\n"
                          "band detail height=20\n"
                          "  field at=0,0 size=300,12 value=(\"%1 is \" & {?%1})\n"
                          "end\n")
        .arg(QLatin1String(parameter), QLatin1String(table));
}

class ViewerWindowTest : public ProgramTest {
protected:
    using Inputs = std::vector<std::pair<const char *, QVariant>>;

    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(templates_.isValid());
        ASSERT_TRUE(exports_.isValid());
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = QStringLiteral("E0001");
        connectProgram(*g.gUser, fresh());
        g.gCompanyName = QStringLiteral("Bayanihan General Hospital");
        g.gSiteCode = QStringLiteral("DEMO");
        clearInputs();
        report::TemplateLocator::setRoot(templates_.path());
        QSettings().setValue(QLatin1String(printing::ExportFolderSetting), exports_.path());
    }
    void TearDown() override
    {
        ui::unloadAll();
        clearInputs();
        report::TemplateLocator::setRoot({});
        QSettings().remove(QLatin1String(printing::ExportFolderSetting));
        ui::programPrinter().setOutputFileName({});
        ProgramTest::TearDown();
    }

    // Sets the inputs as a caller does and loads the viewer's window.
    template <class Window>
    Window &openViewer(nav::Viewer viewer, const Inputs &inputs)
    {
        printing::ViewerInputState &state = printing::viewerRules(viewer).inputs();
        for (const auto &[name, value] : inputs)
            state.set(QString::fromLatin1(name), value);
        auto &window = ui::instance<Window>();
        window.load();
        return window;
    }

    // A template under its name in the template folder ("KSV/X.rpt").
    void writeTemplate(const char *name, const QString &text)
    {
        const QString path = templates_.filePath(QString::fromLatin1(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    QStringList exported() const { return QDir(exports_.path()).entryList(QDir::Files); }

    QTemporaryDir templates_;
    QTemporaryDir exports_;
    ScriptedUi ui_;

private:
    static void clearInputs()
    {
        for (nav::Viewer v : {nav::Viewer::frmView, nav::Viewer::frmView2, nav::Viewer::frmView3})
            printing::viewerRules(v).inputs().clear();
    }
};

} // namespace cd::test
