#pragma once

class QComboBox;
class QString;

// The main window's controls the chart writes to: the year button, the month buttons, the
// selector of the sort group, the hint text and the held day buttons.
class IChartHost {
public:
    virtual ~IChartHost() = default;

    // The caption of BTN_YEAR: the four-digit year shown.
    virtual void setYearCaption(const QString &year) = 0;
    // Marks the button of the month of the first visible day (1 to 12; 0 before the headers
    // were drawn).
    virtual void updateMonthButtons(int firstMonth) = 0;
    // The main window's hint text, shown in its status bar.
    virtual void setHintText(const QString &hint) = 0;
    // AppComboBox: item index = sort group. The chart fills it and answers the user's choice.
    virtual QComboBox *appComboBox() = 0;
    // Sets both held day-button flags ("Tag zurück", "Tag vor") to -1: a repeated scroll by a held
    // day button ends.
    virtual void releaseDayButtons() = 0;
};
