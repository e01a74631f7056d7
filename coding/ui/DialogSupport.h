#pragma once
// Small things the coding dialogs share: the report of a failed operation,
// and option buttons with none of a pair chosen.
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <initializer_list>

class QGridLayout;
class QRadioButton;
class QWidget;

namespace cd::coding {

// Runs an operation; a failure (a statement the database refused, a value
// that does not fit) stops it and is shown with its text ("ERROR : " and the
// text, titled as given). False when it failed.
bool reportingFailure(const std::function<void()> &operation, const QString &title = QStringLiteral("Message"));
QString failureText(const std::exception &e);

// No button of the options chosen (the original's option pairs start so).
void unchoose(std::initializer_list<QRadioButton *> options);
// The first button of a pair chosen or the second, as a flag says.
void choose(QRadioButton *yes, QRadioButton *no, bool first);
// An option pair in a frame with its caption, at a place of a grid layout;
// the buttons are name(0) and name(1).
std::array<QRadioButton *, 2> optionPair(QWidget *parent, QGridLayout *grid, int row, int col, const QString &caption,
                                         const QString &name, const QString &first, const QString &second);

} // namespace cd::coding
