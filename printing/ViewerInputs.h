#pragma once
// The input properties of a report viewer: callers set them by name, in the
// kinds the viewer keeps them in, and the viewer's load reads them. A
// viewer's inputs outlive its window: callers set only what their report
// reads and rely on the rest keeping what an earlier caller gave (the
// direct print flag among them), so each viewer keeps one set for the run.
#include "common/Navigator.h"
#include "printing/ReportDialogValues.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace cd::printing {

// Text; a 16-bit whole number; a double; a truth value.
enum class InputKind { Text, Integer, Number, Flag };

struct InputDef {
    QString name;
    InputKind kind;
    // Read before any caller set it, the input fails instead of giving its
    // kind's empty value (the second and third viewers' ReportOption).
    bool failsUnset = false;
};

class ViewerInputState {
public:
    explicit ViewerInputState(std::vector<InputDef> defs);

    // Stores a value under an input's name, converted to the input's kind
    // (a text "3" to a number, "True" or 1 to a truth value). Throws
    // std::invalid_argument for a name the viewer does not have or a value
    // that does not convert (a text that is no number, a number that does
    // not fit 16 bits).
    void set(const QString &name, const QVariant &value);
    // Every input of a request, in its order, but the report dialog behind
    // the viewer (ReportDialogValues), which belongs to that showing only and
    // is answered here (nullptr when the request has none).
    const ReportDialogValues *apply(const nav::ViewerInputs &inputs);
    bool hasInput(const QString &name) const;

    // The value kept, or the kind's empty value (empty text, 0, False) when
    // never set. Throws std::invalid_argument for an unknown name, and
    // std::runtime_error for an input that fails unset.
    QString text(const QString &name) const;
    qint16 integer(const QString &name) const;
    double number(const QString &name) const;
    bool flag(const QString &name) const;

    // Back to a viewer that no caller has set.
    void clear() { values_.clear(); }

private:
    const InputDef &def(const QString &name) const;
    QVariant stored(const QString &name) const;

    std::vector<InputDef> defs_;
    QHash<QString, QVariant> values_;
};

// The inputs of the main report viewer (frmView), with strtype, the text
// some report dialogs set directly and two report numbers write.
const std::vector<InputDef> &mainViewerInputDefs();
// The main report viewer's inputs for the run.
ViewerInputState &frmViewInputs();

// The second and third viewers' inputs, with the second viewer's strtype.
// ReportOption is kept as a whole number and fails when read unset.
const std::vector<InputDef> &secondViewerInputDefs();
const std::vector<InputDef> &thirdViewerInputDefs();
ViewerInputState &frmView2Inputs();
ViewerInputState &frmView3Inputs();

} // namespace cd::printing
