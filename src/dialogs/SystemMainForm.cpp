#include "dialogs/SystemMainForm.h"

#include "ui_SystemMainForm.h"

#include "dialogs/HostLayout.h"
#include "widgets/VclColor.h"

#include <QEvent>
#include <QScreen>

namespace {

constexpr TColor Shape3PenColor = 13747909;
constexpr TColor SeparatorLightColor = 15191228;
// Distances from the right edge: the full bar's "Ok" and the gap before "Abbrechen"; the compact
// bar's, as laid out.
constexpr int FullBarMargin = 20;
constexpr int FullBarGap = 20;
constexpr int CompactBarMargin = 78;
constexpr int CompactBarGap = 15;

TSystemMainForm::FormStyleSource &formStyleSource()
{
    static TSystemMainForm::FormStyleSource source;
    return source;
}

int currentFormStyle()
{
    const TSystemMainForm::FormStyleSource &source = formStyleSource();
    return source ? source() : HostLayout::Automatic;
}

// The compact bar's button stands in for the full bar's: same caption and visibility, and a
// click on it is a click on the full bar's, with the modal result and handlers the caller gave it.
void standIn(QPushButton &copy, QPushButton &full)
{
    copy.setText(full.text());
    copy.setVisible(!full.isHidden());
    QObject::connect(&copy, &QPushButton::clicked, &full, &QPushButton::click);
}

// Keeps "Ok" at the margin from the bar's right edge and "Abbrechen" at the gap to its left.
void anchorRight(QWidget &bar, QPushButton &ok, QPushButton &cancel, int margin, int gap)
{
    ok.move(bar.width() - ok.width() - margin, ok.y());
    cancel.move(ok.x() - gap - cancel.width(), cancel.y());
}

} // namespace

TSystemMainForm::TSystemMainForm(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TSystemMainForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    m_ui->GPanel3->setBevels({BevelCut::None, BevelCut::None, 1});
    m_ui->GPanel3->setColor(WindowColor::Panel);
    m_ui->GPanel3->setColor_1(WindowColor::Panel);
    m_ui->GPanel3->setColor_2(SeparatorLightColor);
    m_ui->GPanel3->setColor_3(WindowColor::Panel);
    m_ui->GPanel3->setHorizontal(false);
    m_ui->GPanel3->setPercent(50);
    applyColours();
    m_ui->PanelBottom->installEventFilter(this);
    m_ui->Panel1->installEventFilter(this);
}

TSystemMainForm::~TSystemMainForm() = default;

void TSystemMainForm::setFormStyleSource(FormStyleSource source)
{
    formStyleSource() = std::move(source);
}

void TSystemMainForm::applyColours()
{
    for (QWidget *panel : {m_ui->PanelLeft, m_ui->PanelBottom, m_ui->Panel1})
        setBackgroundColor(*panel, WindowColor::Panel);
    setBackgroundColor(*m_ui->Shape3, Shape3PenColor);
}

TXPWizardHeader *TSystemMainForm::PanelTop() const
{
    return m_ui->PanelTop;
}
QWidget *TSystemMainForm::PanelLeft() const
{
    return m_ui->PanelLeft;
}
QWidget *TSystemMainForm::PanelBottom() const
{
    return m_ui->PanelBottom;
}
QPushButton *TSystemMainForm::Button1() const
{
    return m_ui->Button1;
}
QPushButton *TSystemMainForm::Button2() const
{
    return m_ui->Button2;
}
QWidget *TSystemMainForm::Panel1() const
{
    return m_ui->Panel1;
}
QPushButton *TSystemMainForm::Button3() const
{
    return m_ui->Button3;
}
QPushButton *TSystemMainForm::Button4() const
{
    return m_ui->Button4;
}

void TSystemMainForm::setHeader(const QString &caption, const QString &comment)
{
    m_ui->PanelTop->addCaption(caption);
    m_ui->PanelTop->addComment(comment);
}

void TSystemMainForm::setFrame(QWidget *frame)
{
    // A frame laid out for a larger font than its size was drawn for gets the room its layout needs.
    const QSize frameSize = frame->size().expandedTo(frame->minimumSizeHint());
    m_ui->frameLayout->addWidget(frame, 1);
    resize(m_ui->PanelLeft->maximumWidth() + frameSize.width(),
           m_ui->PanelTop->maximumHeight() + m_ui->PanelBottom->maximumHeight() + frameSize.height());
}

void TSystemMainForm::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        FormShow();
        adjustLayout();
    }
    ModalDialog::setVisible(visible);
}

bool TSystemMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_ui->PanelBottom) {
            anchorRight(*m_ui->PanelBottom, *m_ui->Button1, *m_ui->Button2, FullBarMargin, FullBarGap);
        } else if (watched == m_ui->Panel1) {
            anchorRight(*m_ui->Panel1, *m_ui->Button4, *m_ui->Button3, CompactBarMargin, CompactBarGap);
            m_ui->Shape3->resize(m_ui->Panel1->width(), m_ui->Shape3->height());
        }
    }
    return ModalDialog::eventFilter(watched, event);
}

void TSystemMainForm::FormShow()
{
    if (m_showMethod)
        m_showMethod();
}

void TSystemMainForm::adjustLayout()
{
    const QSize screenSize = screen()->geometry().size();
    if (!m_compact && HostLayout::isCompact(currentFormStyle(), size(), screenSize))
        switchToCompact();
    move(HostLayout::centred(size(), screenSize));
}

void TSystemMainForm::switchToCompact()
{
    m_compact = true;
    const int width = size().width() - m_ui->PanelLeft->maximumWidth();
    const int height = size().height() - m_ui->PanelTop->maximumHeight() - m_ui->PanelBottom->maximumHeight() +
                       m_ui->Panel1->maximumHeight();
    m_ui->PanelTop->hide();
    m_ui->PanelLeft->hide();
    m_ui->PanelBottom->hide();
    m_ui->Panel1->show();
    standIn(*m_ui->Button3, *m_ui->Button2);
    standIn(*m_ui->Button4, *m_ui->Button1);
    // Escape clicks the stand-in of whichever button the caller made the cancel button.
    if (cancelButton() == m_ui->Button2)
        setCancelButton(m_ui->Button3);
    else if (cancelButton() == m_ui->Button1)
        setCancelButton(m_ui->Button4);
    resize(width, height);
}
