#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace zq::shell {

// The card generations of the Estonian ID card.
enum class TCardGeneration { Unknown = 0, First = 1, Version3 = 2, Version35 = 3, Idemia = 4 };

// The card holder's data in the order of the card's personal-data file.
struct TE_IDC_PersonData {
    enum Field {
        Surname,
        FirstName1,
        FirstName2,
        Sex,
        Citizenship,
        BirthDate,
        PersonalCode,
        DocumentNumber,
        ExpiryDate,
        BirthPlace,
        IssueDate,
        ResidencePermitType,
        FieldCount
    };
    std::array<QString, FieldCount> fields;
    QString& operator[](Field f) { return fields[size_t(f)]; }
    const QString& operator[](Field f) const { return fields[size_t(f)]; }
};

// One open card of a reader (the PC/SC handle and its protocol); made by
// ReadCard for one read.
struct TCardConnection;

// Reads the public personal-data file of a card in one reader over PC/SC.
// Every failure becomes an English error text of the card layer and a
// false answer; nothing raises. The read needs no PIN and proves only that
// a card is present: a presence hint, never an authentication.
class TE_IDC_BaseReader {
public:
    virtual ~TE_IDC_BaseReader() = default;
    virtual bool ReadCard(const QString& readerName, QString& errorText,
                          TE_IDC_PersonData* target = nullptr) = 0;
    virtual bool TransmitRecord(TCardConnection& card, const QByteArray& apdu, QString& target,
                                QString& errorText, bool followUp) = 0;
    virtual bool SelectAndReadBinary(TCardConnection& card, const QByteArray& selectApdu, QString& target,
                                     QString& errorText) = 0;
    virtual TCardGeneration AskAppletVersion(TCardConnection& card) = 0;
    virtual TCardGeneration DetectCardGeneration(TCardConnection& card, const QString& readerName) = 0;

    // Raises "Dat not available" when nothing has been read.
    QString GetPersonalCode() const;
    TCardGeneration Generation() const { return m_generation; }
    bool DataAvailable() const { return m_dataAvailable; }
    const TE_IDC_PersonData& PersonData() const { return m_personData; }

protected:
    TCardGeneration m_generation = TCardGeneration::Unknown;
    bool m_dataAvailable = false;
    TE_IDC_PersonData m_personData;
};

class TE_IDC_EE_Reader : public TE_IDC_BaseReader {
public:
    bool ReadCard(const QString& readerName, QString& errorText,
                  TE_IDC_PersonData* target = nullptr) override;
    bool TransmitRecord(TCardConnection& card, const QByteArray& apdu, QString& target, QString& errorText,
                        bool followUp) override;
    bool SelectAndReadBinary(TCardConnection& card, const QByteArray& selectApdu, QString& target,
                             QString& errorText) override;
    TCardGeneration AskAppletVersion(TCardConnection& card) override;
    TCardGeneration DetectCardGeneration(TCardConnection& card, const QString& readerName) override;

private:
    bool readGenerations1To3(TCardConnection& card, TE_IDC_PersonData& data, QString& errorText);
    bool readIdemia(TCardConnection& card, TE_IDC_PersonData& data, QString& errorText);
};

// The generation an answer-to-reset names. The version-3 answer that two
// generations share gives Unknown with askApplet set: the applet-version
// question decides.
TCardGeneration generationFromAtr(const QByteArray& atr, bool& askApplet);
// The generation of the applet-version answer (6D 00, 03 05, 6A 86/6A 88).
TCardGeneration generationFromAppletVersion(const QByteArray& response);
// The data of a card's answer as text up to its status word 90 00 (empty
// for any other status): UTF-8 on the IDEMIA card, else Windows-1257.
QString cardResponseText(const QByteArray& response, bool utf8);
// "d m y rest" -> "d.m.y"; the date parts of the IDEMIA card's files.
QString idemiaDatePart(const QString& text, QString* rest = nullptr);

// The reader names of the system, in its order; the count (0 on a failure,
// with the card layer's error text).
int ListCardReaders(QStringList& readers, QString& errorText);
// Whether a card with the personal code sits in a reader (readerName empty:
// every reader, in the system's order).
bool IsIdCardPresent(const QString& personalCode, QString& errorText, const QString& readerName);

} // namespace zq::shell
