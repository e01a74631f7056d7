#pragma once
// The frame of the report parameter dialogs: one base class for the small
// modal windows that take a period, a membership type or a patient type,
// prepare a report's rows and hand it to a viewer.
//
// A dialog states its shape (which of the shared controls it has, its two
// heights) and its captions by report type, adds its own controls to
// body(), and fills in generate(). The frame gives it:
//   - inputs kept for the run by the dialog's name (ReportType,
//     DescriptionType and the dialog's own, such as isUpdated);
//   - the load: the description panel at the tall height when the hospital
//     shows report descriptions (else the short height, and no read), the
//     membership types with the first chosen, "BOTH", both pickers on
//     today with today the latest date, and the caption by ReportType;
//   - "View All Member Type" turning the "Type" frame off and on, keys
//     typed into the type list dropped, Esc and "&Close" unloading whatever
//     has the focus;
//   - Generate under the hourglass, refused without a membership type to
//     choose; a failure reported, the pointer restored, the dialog open;
//   - the hand-off to a viewer through the navigator.
//
// Callers (the reports window's dispatch) set inputs by name and control
// or window properties as "Me.Caption", "Me.Height", "chkViewAll.Enabled",
// "Frame1.Visible" (apply()); a property loads the dialog first, so its
// load sees only the inputs set before it, save the description, which
// shows whenever it is set. Each use names its own description (use()).
#include "common/Navigator.h"
#include "platform/ui/Windows.h"
#include "reports/ReportFrame.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

namespace cd::ui {
class DatePicker;
}

namespace cd::reports {

struct FrameShape {
    QString name;          // the window's name ("frmReport")
    QString designCaption; // the caption a report type without one keeps
    int tallHeight = 0;    // twips, with the description panel
    int shortHeight = 0;   // twips, cut off above it
    int width = 0;         // twips
    bool period = true;    // "Period": dpStart ("From") and dpEnd ("To")
    QString periodCaption = QStringLiteral("Period");
    bool memberType = false;  // "Type" (Frame1: cmbType) and "View All Member Type"
    bool patientType = false; // "Patient Type" (Frame2: cmbPatientType)
    bool descriptionPanel = true; // a dialog without it keeps its height
};

class ReportDialog : public ui::Dialog {
    Q_OBJECT
public:
    explicit ReportDialog(FrameShape shape);
    ~ReportDialog() override;

    const FrameShape &shape() const { return shape_; }

    // The dialog's inputs, kept for the run.
    KeptInputs &inputs() const { return keptInputs(shape_.name); }
    // An input; the description, set on a loaded dialog, shows at once.
    void setInput(const QString &name, const QVariant &value);
    int ReportType() const { return inputs().integer(QStringLiteral("ReportType")); }
    QString reportTypeText() const { return inputs().text(QStringLiteral("ReportType")); }
    int DescriptionType() const { return inputs().integer(QStringLiteral("DescriptionType")); }

    // One setting of a caller: an input by its name, or a property of the
    // window ("Me.Caption", "Me.Height" in twips) or of a control
    // ("<control>.Enabled", ".Visible", ".Caption", ".Value", ".Top"),
    // which loads the dialog first. Throws std::invalid_argument for a
    // control or property the dialog does not have.
    void apply(const nav::Input &setting);
    // One use by a caller (a report menu item): its settings in order. The
    // description is the use's own: a use that names none shows report 0's,
    // the dialogs' general one, never an earlier item's.
    void use(const QList<nav::Input> &settings);
    static bool touchesWindow(const QString &settingName) { return settingName.contains(u'.'); }

    // The height set last, in twips.
    int heightTwips() const { return heightTwips_; }
    void setHeightTwips(int twips);

    // Generate: refused without a membership type to choose, else
    // generate() under the hourglass; a failure is reported.
    void cmdGenerate_Click();

    QGroupBox *frmDescription = nullptr;
    QTextEdit *txtDescription = nullptr;
    QGroupBox *Period = nullptr;
    ui::DatePicker *dpStart = nullptr;
    ui::DatePicker *dpEnd = nullptr;
    QGroupBox *Frame1 = nullptr;
    QComboBox *cmbType = nullptr;
    QCheckBox *chkViewAll = nullptr;
    QGroupBox *Frame2 = nullptr;
    QComboBox *cmbPatientType = nullptr;
    QPushButton *cmdGenerate = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The window caption for the report type, or none: the design caption.
    virtual std::optional<QString> captionFor() const { return std::nullopt; }
    // The dialog's own work, under the hourglass unless hourglass() says
    // otherwise for the report type.
    virtual void generate() = 0;
    virtual bool hourglass() const { return true; }
    // After a Generate that went through, the pointer back to normal.
    virtual void afterGenerate() {}

    // Where a dialog adds its own controls, below the frame's choices and
    // above the buttons.
    QVBoxLayout *body() const { return body_; }

    // The chosen membership type (none: the list is empty), its list and
    // what the pickers hold as the dialogs send them.
    std::optional<MemberTypeChoice> memberType() const;
    const QStringList &memberTypes() const { return types_; }
    QString startText() const;
    QString endText() const;
    bool viewAll() const;

    // The report in a viewer, modal above the dialog.
    static void showViewer(nav::Viewer viewer, const nav::ViewerInputs &inputs);
    // A run on the program's connection (reports::runReport); `dialog` is
    // the window behind the viewer, for the reports that read it.
    static void runReport(const ReportRun &run, const QVariant &dialog = {});
    // The logged-in user's employee code, which keys the work rows.
    static QString userCode();

private:
    // The description panel afresh for DescriptionType.
    void describe();
    QWidget *control(const QString &name);
    void applyProperty(const QString &control, const QString &property, const QVariant &value);

    FrameShape shape_;
    QStringList types_;
    QVBoxLayout *body_ = nullptr;
    int heightTwips_ = 0;
    bool describing_ = false; // the hospital shows report descriptions
};

} // namespace cd::reports
