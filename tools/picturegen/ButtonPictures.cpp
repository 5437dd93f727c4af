// The main window's toolbar pictures: for every button a normal, hover and pressed picture, and a
// border picture for the buttons that mark a choice (months, chart modes, information). Symbols
// are strokes, not font glyphs, so the pictures are the same on every machine.
#include "PictureSet.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

enum class Look { Normal, Over, Pressed, Border };

struct Suffixed {
    Look look;
    const char *suffix;
};

// The order here is the order of a button's pictures in the result; Border is passed over for
// buttons without bordered.
const std::array<Suffixed, 4> Looks{
    {{Look::Normal, "NORMAL"}, {Look::Over, "OVER"}, {Look::Pressed, "PRESSED"}, {Look::Border, "BORDER"}}};

using Symbol = void (*)(QPainter &, const QRectF &, int);

// One toolbar button and what its pictures are drawn from. An overSize or borderSize left as {} is
// an invalid QSize, and drawButton then falls back to size.
struct Button {
    QString key;
    QColor base;
    Symbol symbol;
    // What it means depends on symbol: 1 or 2 asks for a plus or a pencil in person, house and
    // ownerKey, but it is the signed arrow count in chevrons, the month in monthNumber and the
    // mode in modeSymbol.
    int variant;
    bool bordered;
    QSize size;
    // Where the hover and border pictures differ in size from the normal one.
    QSize overSize;
    QSize borderSize;
};

// The round caps also turn drawPoint into a round dot as wide as the pen, which the question mark
// and the information sign rely on.
QPen strokePen(const QColor &colour, qreal width = 2.0)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

const QColor Ink(40, 40, 40);
const QColor Light(255, 255, 255);

// Seven segments a to g, for the month numbers.
const std::array<int, 10> Segments{0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// Draws with the painter's current pen, so the caller sets colour and width. The digit must be 0
// to 9, as it indexes Segments unchecked; months above 9 are split by the caller.
void drawDigit(QPainter &painter, const QPointF &at, qreal width, qreal height, int digit)
{
    const qreal half = height / 2;
    // Line n belongs to bit n of a Segments entry, so the order must stay: top, upper right, lower
    // right, bottom, lower left, upper left, middle.
    const std::array<QLineF, 7> lines{{
        {at.x(), at.y(), at.x() + width, at.y()},
        {at.x() + width, at.y(), at.x() + width, at.y() + half},
        {at.x() + width, at.y() + half, at.x() + width, at.y() + height},
        {at.x(), at.y() + height, at.x() + width, at.y() + height},
        {at.x(), at.y() + half, at.x(), at.y() + height},
        {at.x(), at.y(), at.x(), at.y() + half},
        {at.x(), at.y() + half, at.x() + width, at.y() + half},
    }};
    for (int segment = 0; segment < 7; ++segment) {
        if (Segments[static_cast<size_t>(digit)] & (1 << segment))
            painter.drawLine(lines[static_cast<size_t>(segment)]);
    }
}

// The centre lies 6 in from the right and bottom edges and the arms reach 4, so 2 remain, less the
// pen's half width. Like drawPencil it replaces the pen, so symbols add it last.
void drawPlus(QPainter &painter, const QRectF &area)
{
    const QPointF centre(area.right() - 6, area.bottom() - 6);
    painter.setPen(strokePen(QColor(20, 120, 20), 2.5));
    painter.drawLine(centre - QPointF(4, 0), centre + QPointF(4, 0));
    painter.drawLine(centre - QPointF(0, 4), centre + QPointF(0, 4));
}

void drawPencil(QPainter &painter, const QRectF &area)
{
    painter.setPen(strokePen(QColor(170, 90, 20), 2.5));
    painter.drawLine(QPointF(area.right() - 3, area.bottom() - 11), QPointF(area.right() - 11, area.bottom() - 3));
}

// Other variants get no mark, such as 3, which ownerKey uses for its own extra lines.
void markOf(QPainter &painter, const QRectF &area, int variant)
{
    if (variant == 1)
        drawPlus(painter, area);
    else if (variant == 2)
        drawPencil(painter, area);
}

void person(QPainter &painter, const QRectF &area, int variant)
{
    painter.setPen(strokePen(Ink));
    const QPointF centre = area.center();
    painter.drawEllipse(QPointF(centre.x() - 2, centre.y() - 5), 4, 4);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so 0 and 180 *
    // 16 give the upper half: the shoulders under the head. Both are centred 2 left of the middle,
    // which leaves the lower right for the mark.
    painter.drawArc(QRectF(centre.x() - 10, centre.y() + 1, 16, 14), 0, 180 * 16);
    markOf(painter, area, variant);
}

void house(QPainter &painter, const QRectF &area, int variant)
{
    painter.setPen(strokePen(Ink));
    const QPointF c = area.center();
    // Roof and walls share the centre line at c.x() - 2: the roof runs from -10 to 6, the walls
    // from -8 to 4.
    painter.drawPolyline(
        QPolygonF({QPointF(c.x() - 10, c.y()), QPointF(c.x() - 2, c.y() - 8), QPointF(c.x() + 6, c.y())}));
    painter.drawRect(QRectF(c.x() - 8, c.y(), 12, 8));
    markOf(painter, area, variant);
}

void ownerKey(QPainter &painter, const QRectF &area, int variant)
{
    painter.setPen(strokePen(Ink));
    const QPointF c = area.center();
    painter.drawEllipse(QPointF(c.x() - 6, c.y() - 2), 4, 4);
    painter.drawLine(QPointF(c.x() - 2, c.y() - 2), QPointF(c.x() + 8, c.y() - 2));
    painter.drawLine(QPointF(c.x() + 5, c.y() - 2), QPointF(c.x() + 5, c.y() + 2));
    painter.drawLine(QPointF(c.x() + 8, c.y() - 2), QPointF(c.x() + 8, c.y() + 3));
    if (variant == 3) {
        painter.drawLine(QPointF(c.x() - 8, c.y() + 7), QPointF(c.x() + 8, c.y() + 7));
        painter.drawLine(QPointF(c.x() - 8, c.y() + 11), QPointF(c.x() + 4, c.y() + 11));
    }
    markOf(painter, area, variant);
}

void tabSymbol(QPainter &painter, const QRectF &area, int variant)
{
    painter.setPen(strokePen(Ink, 1.5));
    const QPointF c = area.center();
    if (variant == 0) { // price classes: stacked coins
        // Centres 12 apart with radius 4.5 leave a gap of 3 between the circles.
        for (int index = 0; index < 3; ++index)
            painter.drawEllipse(QPointF(c.x() - 12 + index * 12, c.y()), 4.5, 4.5);
    } else if (variant == 1) { // seasons: a sun
        painter.drawEllipse(c, 4, 4);
        for (int ray = 0; ray < 8; ++ray) {
            // setAngle turns the line about c and keeps its length of 8. Drawing starts at 0.65 of
            // it, 5.2 from the centre, so the rays stay clear of the disc of radius 4.
            QLineF line(c, c + QPointF(8, 0));
            line.setAngle(ray * 45.0);
            painter.drawLine(QLineF(line.pointAt(0.65), line.p2()));
        }
    } else { // services: a bell
        painter.drawArc(QRectF(c.x() - 6, c.y() - 7, 12, 14), 0, 180 * 16);
        painter.drawLine(QPointF(c.x() - 6, c.y()), QPointF(c.x() - 7, c.y() + 5));
        painter.drawLine(QPointF(c.x() + 6, c.y()), QPointF(c.x() + 7, c.y() + 5));
        painter.drawLine(QPointF(c.x() - 8, c.y() + 5), QPointF(c.x() + 8, c.y() + 5));
    }
}

void globe(QPainter &painter, const QRectF &area, int variant)
{
    painter.setPen(strokePen(Ink, 1.5));
    // Moving the globe 2 up and left makes room for the arrow or pencil at the lower right.
    const QPointF c = area.center() - QPointF(2, 2);
    painter.drawEllipse(c, 8, 8);
    painter.drawEllipse(c, 3.5, 8);
    painter.drawLine(c - QPointF(8, 0), c + QPointF(8, 0));
    painter.setPen(strokePen(QColor(20, 90, 170), 2.5));
    const QPointF tip(area.right() - 6, area.bottom() - 6);
    // y grows downwards, so the head at tip - 5 makes an arrow up for 0, and the head at tip + 4
    // an arrow down for 1.
    if (variant == 0) {
        painter.drawLine(tip + QPointF(0, 4), tip - QPointF(0, 5));
        painter.drawPolyline(QPolygonF({tip + QPointF(-3, -2), tip - QPointF(0, 5), tip + QPointF(3, -2)}));
    } else if (variant == 1) {
        painter.drawLine(tip - QPointF(0, 5), tip + QPointF(0, 4));
        painter.drawPolyline(QPolygonF({tip + QPointF(-3, 1), tip + QPointF(0, 4), tip + QPointF(3, 1)}));
    } else {
        drawPencil(painter, area);
    }
}

// Chevrons: variant = count, negative pointing left.
void chevrons(QPainter &painter, const QRectF &area, int variant)
{
    painter.setPen(strokePen(Light, 3));
    const int count = variant < 0 ? -variant : variant;
    const qreal direction = variant < 0 ? -1 : 1;
    const QPointF c = area.center();
    for (int index = 0; index < count; ++index) {
        // The term (index - (count - 1) / 2.0) * 7 spreads the chevrons 7 apart around the centre,
        // and the - 2 makes up for about half their depth of 5. For variant -2 the x values are
        // c.x() + 5.5 and c.x() - 1.5, with the points 5 further left.
        const qreal x = c.x() + direction * ((index - (count - 1) / 2.0) * 7 - 2);
        painter.drawPolyline(
            QPolygonF({QPointF(x, c.y() - 6), QPointF(x + direction * 5, c.y()), QPointF(x, c.y() + 6)}));
    }
}

void todayMark(QPainter &painter, const QRectF &area, int)
{
    painter.setPen(strokePen(Light, 2.5));
    painter.drawEllipse(area.center(), 7, 7);
    // The brush is set after the ring, which must stay hollow; drawButton hands the painter over
    // without a brush.
    painter.setBrush(Light);
    painter.drawEllipse(area.center(), 2, 2);
}

void yearBar(QPainter &painter, const QRectF &area, int)
{
    painter.setPen(strokePen(QColor(255, 255, 255, 140), 1));
    painter.drawLine(QPointF(area.left() + 6, area.top() + 3), QPointF(area.right() - 6, area.top() + 3));
}

void monthNumber(QPainter &painter, const QRectF &area, int month)
{
    // A calendar sheet: a red head band and the month's number below it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 50, 50));
    painter.drawRect(QRectF(area.left() + 3, area.top() + 3, area.width() - 6, 5));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(strokePen(Ink, 2));
    const qreal width = 5;
    const qreal height = 11;
    // Two digits of width 5 with a gap of 4 take 14, so the first starts 7 left of the centre and
    // the second 9 further on, at +2. A single digit starts 2.5 left.
    const QPointF start(area.center().x() - (month >= 10 ? width + 2 : width / 2), area.top() + 11);
    if (month >= 10) {
        drawDigit(painter, start, width, height, 1);
        drawDigit(painter, start + QPointF(width + 4, 0), width, height, month % 10);
    } else {
        drawDigit(painter, start, width, height, month);
    }
}

// The mode is the index in the modes array of buttons(), so both orders must change together. A
// value other than 0 to 3 gives the magnifier of SEARCH.
void modeSymbol(QPainter &painter, const QRectF &area, int mode)
{
    painter.setPen(strokePen(Ink, 2.5));
    const QPointF c = area.center();
    switch (mode) {
    case 0:
        painter.drawPolyline(QPolygonF({c + QPointF(-6, 0), c + QPointF(-2, 5), c + QPointF(7, -5)}));
        break;
    case 1: {
        QPainterPath hook;
        hook.moveTo(c + QPointF(-4, -3));
        hook.cubicTo(c + QPointF(-4, -9), c + QPointF(5, -9), c + QPointF(5, -3));
        hook.cubicTo(c + QPointF(5, 0), c + QPointF(0, 0), c + QPointF(0, 3));
        painter.drawPath(hook);
        painter.drawPoint(c + QPointF(0, 7));
        break;
    }
    case 2:
        painter.drawLine(c + QPointF(-4, -7), c + QPointF(-4, 7));
        painter.drawLine(c + QPointF(5, -7), c + QPointF(-3, 0));
        painter.drawLine(c + QPointF(-1, -1), c + QPointF(5, 7));
        break;
    case 3:
        painter.drawLine(c + QPointF(-6, -6), c + QPointF(6, 6));
        painter.drawLine(c + QPointF(6, -6), c + QPointF(-6, 6));
        break;
    default:
        painter.drawEllipse(c + QPointF(-2, -2), 6, 6);
        // The handle starts about 7.1 from the ring's centre, 1 outside its radius of 6; the pen's
        // width of 2.5 closes the gap.
        painter.drawLine(c + QPointF(3, 3), c + QPointF(8, 8));
    }
}

void infoSymbol(QPainter &painter, const QRectF &area, int)
{
    painter.setPen(strokePen(Light, 3));
    const QPointF c = area.center();
    painter.drawPoint(c + QPointF(0, -6));
    painter.drawLine(c + QPointF(0, -1), c + QPointF(0, 7));
}

void printer(QPainter &painter, const QRectF &area, int)
{
    painter.setPen(strokePen(Ink, 1.5));
    const QPointF c = area.center();
    painter.setBrush(Light);
    // Painted from back to front: the body covers the foot of the upper sheet, and the lower sheet
    // lies over the body.
    painter.drawRect(QRectF(c.x() - 7, c.y() - 11, 14, 8));
    painter.setBrush(QColor(200, 200, 205));
    painter.drawRoundedRect(QRectF(c.x() - 13, c.y() - 4, 26, 11), 2, 2);
    painter.setBrush(Light);
    painter.drawRect(QRectF(c.x() - 7, c.y() + 3, 14, 8));
}

QColor lookColour(const QColor &base, Look look)
{
    if (look == Look::Over)
        return base.lighter(120);
    if (look == Look::Pressed)
        return base.darker(125);
    return base;
}

// Paints face, choice frame and symbol in that order, so the symbol ends on top. The symbol
// function gets the face, not the whole image, and places itself by it.
QImage drawButton(const Button &button, Look look)
{
    QSize size = button.size;
    if (look == Look::Over && button.overSize.isValid())
        size = button.overSize;
    if (look == Look::Border && button.borderSize.isValid())
        size = button.borderSize;
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and those outside the rounded corners are not painted
    // later.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 keeps the outline and its smoothing inside the image; 32 by 32 leaves a face
    // from 1 to 31.
    const QRectF face = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    const QColor colour = lookColour(button.base, look);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, colour.lighter(125));
    gradient.setColorAt(1, colour);
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, 4, 4);
    if (look == Look::Border) {
        painter.setPen(QPen(QColor(230, 120, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face.adjusted(1, 1, -1, -1), 3, 3);
    }
    // Without this the gradient brush would fill the ellipses and rectangles of the symbols.
    painter.setBrush(Qt::NoBrush);
    const QPointF shift = look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0);
    button.symbol(painter, face.translated(shift), button.variant);
    return image;
}

std::vector<Button> buttons()
{
    const QSize square(32, 32);
    const QSize small(30, 30);
    const QColor master(214, 226, 240);
    const QColor prices(236, 226, 196);
    const QColor online(210, 232, 214);
    const QColor navigation(70, 110, 170);
    const QColor months(240, 240, 240);
    std::vector<Button> list = {
        {"CUSTOMER_ADD", master, person, 1, false, square, {}, {}},
        {"CUSTOMER_EDIT", master, person, 2, false, square, {}, {}},
        {"RENTOBJECT_ADD", master, house, 1, false, square, {}, {}},
        {"RENTOBJECT_EDIT", master, house, 2, false, square, {}, {}},
        {"OWNER_ADD", master, ownerKey, 1, false, square, {}, {}},
        {"OWNER_EDIT", master, ownerKey, 2, false, square, {}, {}},
        {"OWNER_COL_SETTLEMENT", master, ownerKey, 3, false, square, {}, {}},
        {"PRICECLASSES", prices, tabSymbol, 0, false, QSize(65, 20), {}, {}},
        {"SEASONS", prices, tabSymbol, 1, false, QSize(65, 20), {}, {}},
        {"SERVICES", prices, tabSymbol, 2, false, QSize(65, 20), {}, {}},
        {"ORV_SEND", online, globe, 0, false, square, {}, {}},
        {"ORV_RECEIVE", online, globe, 1, false, square, {}, {}},
        {"ORV_EDIT", online, globe, 2, false, square, {}, {}},
        {"YEAR_REWIND", navigation, chevrons, -2, false, square, {}, {}},
        {"YEAR_FORWARD", navigation, chevrons, 2, false, square, {}, {}},
        {"DAY_REWIND", navigation, chevrons, -1, false, square, {}, {}},
        {"DAY_CURRENT", navigation, todayMark, 0, false, square, {}, {}},
        {"DAY_FORWARD", navigation, chevrons, 1, false, square, {}, {}},
        {"YEAR", QColor(120, 150, 200), yearBar, 0, false, QSize(110, 20), QSize(110, 22), {}},
    };
    for (int month = 1; month <= 12; ++month)
        list.push_back({QStringLiteral("MONTH_%1").arg(month), months, monthNumber, month, true, small, {}, {}});
    const std::array<std::pair<const char *, QColor>, 5> modes{{{"BOOKING", QColor(190, 250, 158)},
                                                                {"RESERVE", QColor(253, 255, 125)},
                                                                {"CONTINGENT", QColor(180, 201, 240)},
                                                                {"BLOCK", QColor(238, 117, 117)},
                                                                {"SEARCH", QColor(225, 225, 225)}}};
    for (int mode = 0; mode < 5; ++mode) {
        const auto &[key, colour] = modes[static_cast<size_t>(mode)];
        // Hover and border pictures of the modes are 30 by 30, against 32 by 32 for normal and
        // pressed; SEARCH keeps 32 when hovered.
        list.push_back({QLatin1String(key), colour, modeSymbol, mode, true, square, mode == 4 ? square : small, small});
    }
    list.push_back({"INFO", QColor(60, 130, 210), infoSymbol, 0, true, small, {}, {}});
    list.push_back({"BPRINT", QColor(225, 225, 230), printer, 0, false, QSize(64, 32), {}, {}});
    return list;
}

// The 18 bordered buttons give four pictures each and the 20 others three, 132 in all, with names
// such as IMG_MONTH_3_OVER.
std::vector<GeneratedPicture> buttonPictures()
{
    std::vector<GeneratedPicture> pictures;
    for (const Button &button : buttons()) {
        for (const Suffixed &look : Looks) {
            if (look.look == Look::Border && !button.bordered)
                continue;
            pictures.push_back({QStringLiteral("IMG_") + button.key + u'_' + QLatin1String(look.suffix),
                                drawButton(button, look.look)});
        }
    }
    return pictures;
}

// Takes the function itself, which nothing else here calls. Being defined last, it is built after
// the tables and colours that buttonPictures reads, as a file's globals are initialised in order.
const RegisterPictureSet buttonRegistration{QStringLiteral("button_pictures"), buttonPictures};

} // namespace
