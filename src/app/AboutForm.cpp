/*
 * Shows the about dialog and scrolls its credits by painting all lines into a new pixmap at every
 * timer tick. The constructor prepares the widgets and the scroll state; showing the window
 * restarts the credits and the timer, and hiding it stops the timer. scrollStep() takes the next
 * position from m_credits and draws the lines downwards from there. The show, hide and filter
 * handlers do their work inside CommandEdge calls, and the timer is wired through
 * connectCommand().
 */
#include "app/AboutForm.h"

#include "ui_AboutForm.h"

#include "app/AppConstants.h"
#include "app/SplashPicture.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "widgets/VclColor.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {
const QUrl MakerWebsite(QStringLiteral("https://www.velmar-data.example/"));
}

TAboutForm::TAboutForm(QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TAboutForm>()), m_lines(creditLines()),
      m_credits(int(m_lines.size()), 0, 0)
{
    m_ui->setupUi(this);
    // With CustomizeWindowHint the window gets no default decorations, only the title bar and
    // close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // Replaces the placeholder from the initialiser list: the label and its height exist only once
    // setupUi() has run.
    m_credits = CreditsScroll(int(m_lines.size()), lineStep(), m_ui->scroll->height());
    m_ui->Image1->setPixmap(splashPicture());
    // The picture's mouse events reach eventFilter() this way, which makes it clickable.
    m_ui->Image1->installEventFilter(this);
    for (QWidget *panel : std::initializer_list<QWidget *>{m_ui->Panel1, m_ui->Panel2, m_ui->Panel3})
        setBackgroundColor(*panel, clBtnFace);
    QPalette versionPalette = m_ui->Edit2->palette();
    // Base is the background a line edit paints; changing a copy of the palette keeps its other
    // colours.
    versionPalette.setColor(QPalette::Base, vclColor(clBtnFace));
    m_ui->Edit2->setPalette(versionPalette);
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setCancelButton(m_ui->Button1);
    m_scrollTimer.setInterval(ScrollIntervalMs);
    connectCommand(&m_scrollTimer, &QTimer::timeout, this, &TAboutForm::scrollStep);
    centreOverMainWindow(*this);
}

TAboutForm::~TAboutForm() = default;

QStringList TAboutForm::creditLines()
{
    // An entry of one blank shows as an empty line, since each entry takes one lineStep() of
    // height.
    return {
        AppConstants::ProductTitle,
        QStringLiteral("Version 1.0"),
        QStringLiteral("© Velmar-DATA GmbH"),
        QStringLiteral(" "),
        QStringLiteral("Jonas Kettler (Projektleitung)"),
        QStringLiteral("Mira Ostwald (Programmierung)"),
        QStringLiteral("Tobias Rehn (Programmierung)"),
        QStringLiteral("Lena Vossberg (Gestaltung)"),
        QStringLiteral("Arne Thiel (Dokumentation)"),
        QStringLiteral(" "),
        QStringLiteral("Weiterer Support und Betatest:"),
        QStringLiteral("Petra Lindholm"),
        QStringLiteral("Karsten Bräu"),
        QStringLiteral("Ilka Sommerfeld"),
        QStringLiteral("Ruben Haas"),
        QStringLiteral(" "),
        QStringLiteral("Buildversion: ") + AppConstants::BuildNumber,
    };
}

QLineEdit *TAboutForm::Edit2() const
{
    return m_ui->Edit2;
}
QLabel *TAboutForm::scroll() const
{
    return m_ui->scroll;
}

// Measured with the form's font, which scrollStep() also paints with, so spacing and text fit: a
// font height of 16 gives a step of 18.
int TAboutForm::lineStep() const
{
    // The height of a line of text and two pixels of room.
    return fontMetrics().height() + 2;
}

void TAboutForm::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        FormShow();
    });
}

void TAboutForm::hideEvent(QHideEvent *event)
{
    CommandEdge::run([&] {
        m_scrollTimer.stop();
        ModalDialog::hideEvent(event);
    });
}

void TAboutForm::FormShow()
{
    m_credits.restart();
    m_ui->Edit2->setText(AppConstants::versionText());
    // Draws the first picture at once; the timer's first tick comes only after a full interval.
    scrollStep();
    m_scrollTimer.start();
}

void TAboutForm::scrollStep()
{
    QLabel &canvas = *m_ui->scroll;
    // The pixmap has the label's size, so lines above or below it are clipped and need no test.
    QPixmap picture(canvas.size());
    picture.fill(vclColor(clBtnFace));
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    // Each call moves the credits on, so a call besides the timer's advances them too.
    m_drawnAt = m_credits.step();
    int y = m_drawnAt;
    for (const QString &line : std::as_const(m_lines)) {
        // Centres the line: a text 120 wide in a label of 200 starts at 40. One wider than the
        // label gets a negative start and is cut on both sides.
        const int x = (canvas.width() - metrics.horizontalAdvance(line)) / 2;
        // drawText() expects the baseline, while y is the line's top; the ascent makes up the
        // difference.
        painter.drawText(x, y + metrics.ascent(), line);
        y += lineStep();
    }
    // The painter must let go of the pixmap before the label takes it.
    painter.end();
    canvas.setPixmap(picture);
}

bool TAboutForm::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        // Acts on the release of the left button and consumes it; everything else goes to the base
        // class.
        if (watched == m_ui->Image1 && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            Image1Click();
            return true;
        }
        return ModalDialog::eventFilter(watched, event);
    });
}

void TAboutForm::Image1Click()
{
    QDesktopServices::openUrl(MakerWebsite);
}
