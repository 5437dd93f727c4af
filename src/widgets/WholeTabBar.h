#pragma once

#include <QTabBar>
#include <QTabWidget>

class QToolButton;

// A tab bar that never shows a tab in part. Where its tabs do not all fit, it shows the run of
// whole tabs that fits beside its two arrow buttons, which move the run by one tab; the current
// tab is brought into the run whenever it changes and whenever the bar is resized. The tabs left
// out take no room (they are not hidden: keys, the wheel and the tab widget still reach them).
class WholeTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit WholeTabBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int naturalWidth(int index) const;
    int arrowsWidth() const;
    bool allFit() const;
    void showRunWith(int tab);
    void showRunFrom(int first);
    void showRunTo(int last);
    void applyRun();
    void stepCurrent(int step);

    QToolButton *m_back;
    QToolButton *m_forward;
    int m_first = 0;
    int m_last = -1;
    bool m_applying = false;
    int m_wheelDelta = 0;
};

// A tab widget whose bar is a WholeTabBar.
class WholeTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit WholeTabWidget(QWidget *parent = nullptr);
};
