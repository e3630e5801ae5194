#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zq::items {

// One application identifier of the GS1 element strings: its code as the
// table writes it ("310d": the fourth character stands for the decimal
// position digit), its length in the scanned text, and its data length
// (exact for a fixed element, the standard's maximum for a variable one,
// which is not enforced).
struct GScode {
    QString aiCode;
    QString title;
    qint32 aiLength = 0;
    qint32 kind = 0;
    qint32 dataLength = 0;
    bool variable = false;
};

// What a stock row takes from a scanned text. The dates mean something
// only while their flags are set.
struct GSstruct {
    QString itemNumber;
    QString batch;
    QDate productionDate;
    bool productionDateSet = false;
    QDate expiryDate;
    bool expiryDateSet = false;
};

// Decodes one scanned text into lines "AI=data", one per element; what is
// not decoded becomes one "add_code=<rest>" line and ends the decoding. The
// group separator after variable data is the character U+00CA (or its lower
// case U+00EA): that is what the scanners send in place of the ASCII GS.
class GS1Decoder {
public:
    GS1Decoder();
    ~GS1Decoder();
    GS1Decoder(const GS1Decoder&) = delete;
    GS1Decoder& operator=(const GS1Decoder&) = delete;

    // Appends the lines of the text to lines (not cleared first). With
    // plainNumber, a 12- to 14-digit text is taken whole as an item number.
    // Always true.
    bool Decode(const QString& text, QStringList& lines, bool plainNumber);

    const std::vector<std::unique_ptr<GScode>>& table() const { return m_table; }

private:
    void BuildTable();
    void add(const char* code, const char* title, int aiLength, int dataLength, bool variable, int kind);
    // The first entry of the table that the candidate names, or nullptr.
    const GScode* FindCode(const QString& candidate) const;
    int ElementLength(const GScode& code) const;
    bool NextElement(QStringList& lines);

    QString m_text;
    qint32 m_position = 1;
    std::vector<std::unique_ptr<GScode>> m_table;
    GScode m_empty;
    const GScode* m_current = &m_empty;
};

bool DecodeGS1(const QString& text, QStringList& lines, bool plainNumber);
// The item number (AI 01) of the text, the whole text when it is one
// undecoded code, else empty.
QString GetGS1Gtin(const QString& text, bool plainNumber);
// Replaces the whole content of result with what the text carries.
void DecodeGS1Struct(const QString& text, bool plainNumber, GSstruct& result);

} // namespace zq::items
