#pragma once

#include <QMenuBar>

namespace tallyro::shell {

// A menu bar that Alt pressed and let go alone gives the keyboard to, and Alt held for a
// shortcut (Alt+Left) never does, also while a screen reader hands the keys over.
class ChordAwareMenuBar final : public QMenuBar {
    Q_OBJECT

public:
    explicit ChordAwareMenuBar(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Between an Alt press and its release, as far as they have been seen.
    bool m_altDown = false;
};

} // namespace tallyro::shell
