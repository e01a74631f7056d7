#pragma once
// Where a window puts its status texts ("Saving Medicare Computations...").
// The main window is one; a window opened without it writes nowhere. A
// window reaches another only through a small interface like this one,
// handed to it by its opener, never by looking the other window up.
#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;

namespace cd::ui {

class StatusSink {
public:
    virtual ~StatusSink() = default;
    // Panels are numbered from 1, as the windows name them.
    virtual void setStatusText(int panel, const QString &text) = 0;
};

// Writes nowhere.
StatusSink &noStatus();

// A status bar of numbered text panels.
class PanelStatusBar : public QStatusBar, public StatusSink {
    Q_OBJECT
public:
    explicit PanelStatusBar(int panels, QWidget *parent = nullptr);
    void setStatusText(int panel, const QString &text) override;
    QString statusText(int panel) const;
    int panelCount() const { return static_cast<int>(panels_.size()); }

private:
    QLabel *panel(int number) const;
    std::vector<QLabel *> panels_;
};

} // namespace cd::ui
