/*
 * Builds a modal box of fixed size whose picture is painted in code at construction, while the
 * text comes from the caller.
 */
#include "main/ImageDialog.h"

#include "ui_ImageDialog.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int PictureWidth = 200;
constexpr int PictureHeight = 244;

// A face sticking its tongue out, drawn once in the program's own colours.
QPixmap teasingFace()
{
    QPixmap picture(PictureWidth, PictureHeight);
    picture.fill(QColor(0x2b, 0x4c, 0x7e));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(QColor(0xff, 0xd2, 0x4a));
    painter.drawEllipse(QPoint(100, 112), 80, 80);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(70, 92), 16, 20);
    painter.drawEllipse(QPoint(130, 92), 16, 20);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(74, 96), 7, 8);
    painter.drawEllipse(QPoint(126, 96), 7, 8);
    painter.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock: 200 to
    // 340 degrees is the lower part of the ellipse, a smile.
    painter.drawArc(QRect(55, 110, 90, 50), 200 * 16, 140 * 16);
    painter.setBrush(QColor(0xe0, 0x45, 0x5a));
    // From 180 to 360 degrees, so only the lower half is filled: the flat edge lies at y 158,
    // close to the mouth's lowest point at 160.
    painter.drawChord(QRect(85, 140, 30, 36), 180 * 16, 180 * 16);
    return picture;
}

} // namespace

TImageDialog::TImageDialog(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TImageDialog>())
{
    m_ui->setupUi(this);
    // Has to follow setupUi, which gives the dialog the size frozen here.
    setFixedSize(size());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->Image->setPixmap(teasingFace());
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setCancelButton(m_ui->Button1);
}

TImageDialog::~TImageDialog() = default;

void TImageDialog::setText(const QString &text)
{
    m_ui->Text->setPlainText(text);
}

QString TImageDialog::text() const
{
    return m_ui->Text->toPlainText();
}
