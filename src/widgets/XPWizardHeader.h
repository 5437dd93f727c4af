#pragma once

#include "widgets/DialogFont.h"
#include "widgets/VclColor.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

// The title strip at the top of most dialogs: a dark band with a bold caption, a word-wrapped
// comment below it, optionally a glyph or a one-character symbol box at its right end, and a thin
// three-colour gradient line along its bottom edge. Captions and comments hold one entry per page.
class TXPWizardHeader : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList captions READ captions WRITE setCaptions)
    Q_PROPERTY(QStringList comments READ comments WRITE setComments)
    Q_PROPERTY(int pageNo READ pageNo WRITE setPageNo)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol)
    Q_PROPERTY(uint backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(uint gradientBeginColor READ gradientBeginColor WRITE setGradientBeginColor)
    Q_PROPERTY(uint gradientMiddleColor READ gradientMiddleColor WRITE setGradientMiddleColor)
    Q_PROPERTY(uint gradientEndColor READ gradientEndColor WRITE setGradientEndColor)
public:
    explicit TXPWizardHeader(QWidget *parent = nullptr);

    const QStringList &captions() const { return m_captions; }
    void setCaptions(const QStringList &captions);
    void addCaption(const QString &caption);
    const QStringList &comments() const { return m_comments; }
    void setComments(const QStringList &comments);
    void addComment(const QString &comment);
    int pageNo() const { return m_pageNo; }
    void setPageNo(int pageNo);
    // The caption and comment the current page shows; a header without any shows none.
    QString shownCaption() const;
    QString shownComment() const;

    const VclFont &captionFont() const { return m_captionFont; }
    void setCaptionFont(const VclFont &font);
    const VclFont &commentFont() const { return m_commentFont; }
    void setCommentFont(const VclFont &font);
    const VclFont &symbolFont() const { return m_symbolFont; }
    void setSymbolFont(const VclFont &font);

    // Only the first character is kept.
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    const QImage &glyph() const { return m_glyph; }
    // Shown in place of the symbol; drawn without its bottom-left pixel's colour. Not repainted.
    void setGlyph(const QImage &glyph);

    TColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(TColor color);
    TColor gradientBeginColor() const { return m_gradientBeginColor; }
    void setGradientBeginColor(TColor color);
    TColor gradientMiddleColor() const { return m_gradientMiddleColor; }
    void setGradientMiddleColor(TColor color);
    TColor gradientEndColor() const { return m_gradientEndColor; }
    void setGradientEndColor(TColor color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTexts(QPainter &painter) const;
    void paintGlyphOrSymbol(QPainter &painter) const;

    QStringList m_captions;
    QStringList m_comments;
    int m_pageNo = 0;
    VclFont m_captionFont;
    VclFont m_commentFont;
    VclFont m_symbolFont;
    QString m_symbol;
    QImage m_glyph;
    TColor m_backgroundColor = WindowColor::DarkBar;
    TColor m_gradientBeginColor = WindowColor::GradientBegin;
    TColor m_gradientMiddleColor = WindowColor::GradientMiddle;
    TColor m_gradientEndColor = WindowColor::GradientEnd;
};
