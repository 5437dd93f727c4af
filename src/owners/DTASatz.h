#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Base of the three record kinds of a DTAUS file. A record is built either from a project (write
// mode) or from an existing file (read mode) and keeps its fields as fixed-width texts.
class TDTASatz {
public:
    enum Mode { ReadMode = 0, WriteMode = 1 };
    enum CharSet { Din66003 = 0, Oem = 1, NoCharSet = -1 };

    // Results of Read and Write.
    enum Code {
        Done = 0,
        WriteModeRecord = 1, // Read of a record built from a project
        ReadModeRecord = 2,  // Write of a record built from a file
        ShortRead = 3,
        ShortWrite = 4,
        NoCRecord = 5,
        NoARecord = 6,
        InvalidRecord = 7,
        NoFileCharSet = -1,
    };

    virtual ~TDTASatz() = default;
    TDTASatz(const TDTASatz &) = delete;
    TDTASatz &operator=(const TDTASatz &) = delete;

    virtual void Clear() {}
    bool IsValid() const { return m_valid; }

    // The text without its leading "0" characters.
    static QString StripZeros(const QString &text);

protected:
    explicit TDTASatz(Mode mode) : m_mode(mode) {}

    Mode mode() const { return m_mode; }
    void setInvalid() { m_valid = false; }

    // The character set from the file's name (never from its folders): the character before the
    // name's last "." or, without one, its last character; "0" is DIN 66003, "1" the code page
    // CP850. Any other character marks the record invalid; an empty name leaves it valid.
    int SetCharSet(const QString &filePath);
    // Upper-cased character by character and converted to the record's character set; every
    // character becomes one byte ("?" where the character set lacks it).
    QByteArray Encode(const QString &record) const;
    QString Decode(const QByteArray &record) const;

    // Writes the whole record at the device's position: ShortWrite when it is cut short.
    static int writeBytes(QIODevice &device, const QByteArray &bytes);
    // Reads the record at the position: nothing when fewer bytes are there.
    static QByteArray readBytes(QIODevice &device, qint64 position, qint64 size);

    // "%0Ns": right-aligned, "0"-filled; "%-Ns": left-aligned, blank-filled; "%Ns": right-aligned,
    // blank-filled. A text longer than the width is kept whole and makes the record invalid.
    QString zeroFilled(const QString &text, int width);
    QString leftAligned(const QString &text, int width);
    QString rightAligned(const QString &text, int width);

    // The 1-based positions first to last of a record read from a file.
    static QString field(const QString &record, int first, int last);

private:
    QString fitted(const QString &padded, const QString &text, int width);

    Mode m_mode;
    int m_charSet = NoCharSet;
    bool m_valid = true;
};
