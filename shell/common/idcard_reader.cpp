#include "shell/common/idcard_reader.h"

#include "core/util/cp1257.h"
#include "core/util/error.h"

#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>

#include <QThread>

#include <memory>

namespace zq::shell {

struct TCardConnection {
    SCARDCONTEXT context = 0;
    SCARDHANDLE handle = 0;
    bool connected = false;
    DWORD protocol = 0;
    const SCARD_IO_REQUEST* pci() const {
        return protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
    }
};

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

bool startsWith(const QByteArray& response, int b0, int b1) {
    return response.size() >= 2 && quint8(response[0]) == b0 && quint8(response[1]) == b1;
}

// The status word at the end of a response.
bool endsWithOk(const QByteArray& response) {
    return response.size() >= 2 && quint8(response[response.size() - 2]) == 0x90 &&
           quint8(response[response.size() - 1]) == 0x00;
}

bool statusIs(const QByteArray& response, int sw1, int sw2) {
    return response.size() == 2 && startsWith(response, sw1, sw2);
}

// One exchange; false when the transmission itself failed.
bool transmit(TCardConnection& card, const QByteArray& apdu, QByteArray& response) {
    BYTE buffer[MAX_BUFFER_SIZE_EXTENDED];
    DWORD length = sizeof buffer;
    const LONG rc = SCardTransmit(card.handle, card.pci(), reinterpret_cast<const BYTE*>(apdu.constData()),
                                  DWORD(apdu.size()), nullptr, buffer, &length);
    if (rc != SCARD_S_SUCCESS)
        return false;
    response = QByteArray(reinterpret_cast<const char*>(buffer), int(length));
    return true;
}

struct TAtrGeneration {
    QByteArray atr;
    TCardGeneration generation;
    bool askApplet;
};

const TAtrGeneration* atrTable() {
    static const TAtrGeneration table[] = {
        {bytes({0x3B, 0xDB, 0x96, 0x00, 0x80, 0xB1, 0xFE, 0x45, 0x1F, 0x83, 0x00,
                0x12, 0x23, 0x3F, 0x53, 0x65, 0x49, 0x44, 0x0F, 0x90, 0x00, 0xF1}),
         TCardGeneration::Idemia, false},
        {bytes({0x3B, 0xFE, 0x18, 0x00, 0x00, 0x80, 0x31, 0xFE, 0x45, 0x45, 0x73, 0x74,
                0x45, 0x49, 0x44, 0x20, 0x76, 0x65, 0x72, 0x20, 0x31, 0x2E, 0x30, 0xA8}),
         TCardGeneration::Version3, false},
        {bytes({0x3B, 0xFA, 0x18, 0x00, 0x00, 0x80, 0x31, 0xFE, 0x45, 0xFE,
                0x65, 0x49, 0x44, 0x20, 0x2F, 0x20, 0x50, 0x4B, 0x49, 0x03}),
         TCardGeneration::Version35, false},
        {bytes({0x3B, 0x6E, 0x00, 0xFF, 0x45, 0x73, 0x74, 0x45, 0x49, 0x44, 0x20, 0x76, 0x65, 0x72, 0x20,
                0x31, 0x2E, 0x30}),
         TCardGeneration::First, false},
        {bytes({0x3B, 0xFE, 0x94, 0x00, 0xFF, 0x80, 0xB1, 0xFA, 0x45, 0x1F, 0x03, 0x45, 0x73,
                0x74, 0x45, 0x49, 0x44, 0x20, 0x76, 0x65, 0x72, 0x20, 0x31, 0x2E, 0x30, 0x43}),
         TCardGeneration::First, false},
        {bytes({0x3B, 0xFE, 0x18, 0x00, 0x00, 0x80, 0x31, 0xFE, 0x45, 0x80, 0x31, 0x80,
                0x66, 0x40, 0x90, 0xA4, 0x16, 0x2A, 0x00, 0x83, 0x0F, 0x90, 0x00, 0xEF}),
         TCardGeneration::Unknown, true},
        {{}, TCardGeneration::Unknown, false},
    };
    return table;
}

// Releases the card and the context of one read, whatever happened.
struct TConnectionGuard {
    TCardConnection& card;
    ~TConnectionGuard() {
        if (card.connected)
            SCardDisconnect(card.handle, SCARD_LEAVE_CARD);
        if (card.context)
            SCardReleaseContext(card.context);
    }
};

} // namespace

TCardGeneration generationFromAtr(const QByteArray& atr, bool& askApplet) {
    askApplet = false;
    for (const TAtrGeneration* e = atrTable(); !e->atr.isEmpty(); ++e) {
        if (atr == e->atr) {
            askApplet = e->askApplet;
            return e->generation;
        }
    }
    return TCardGeneration::Unknown;
}

TCardGeneration generationFromAppletVersion(const QByteArray& response) {
    if (startsWith(response, 0x6D, 0x00))
        return TCardGeneration::Version3;
    if (startsWith(response, 0x03, 0x05))
        return TCardGeneration::Version35;
    if (startsWith(response, 0x6A, 0x86) || startsWith(response, 0x6A, 0x88))
        return TCardGeneration::Idemia;
    return TCardGeneration::Unknown;
}

QString cardResponseText(const QByteArray& response, bool utf8) {
    if (!endsWithOk(response))
        return {};
    const QByteArrayView data = QByteArrayView(response).first(response.size() - 2);
    return utf8 ? QString::fromUtf8(data) : zq::util::decodeCp1257(data);
}

QString idemiaDatePart(const QString& text, QString* rest) {
    const QStringList parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (rest)
        *rest = parts.size() > 3 ? parts.mid(3).join(u' ') : QString();
    return parts.mid(0, 3).join(u'.');
}

QString TE_IDC_BaseReader::GetPersonalCode() const {
    if (!m_dataAvailable)
        throw zq::util::EZQError(QStringLiteral("Dat not available"));
    return m_personData[TE_IDC_PersonData::PersonalCode];
}

bool TE_IDC_EE_Reader::TransmitRecord(TCardConnection& card, const QByteArray& apdu, QString& target,
                                      QString& errorText, bool followUp) {
    QByteArray response;
    if (!transmit(card, apdu, response)) {
        errorText = QStringLiteral("Failed SCardTransmit");
        return false;
    }
    if (followUp && response.size() == 2 && quint8(response[0]) == 0x61) {
        const QByteArray getResponse = bytes({0x00, 0xC0, 0x00, 0x00, quint8(response[1])});
        if (!transmit(card, getResponse, response)) {
            errorText = QStringLiteral("Failed SCardTransmit");
            return false;
        }
    }
    // The text ends where the status word 90 00 begins.
    target = endsWithOk(response)
                 ? zq::util::decodeCp1257(QByteArrayView(response).first(response.size() - 2))
                 : QString();
    return true;
}

bool TE_IDC_EE_Reader::SelectAndReadBinary(TCardConnection& card, const QByteArray& selectApdu,
                                           QString& target, QString& errorText) {
    QByteArray response;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!transmit(card, selectApdu, response)) {
            errorText = QStringLiteral("Failed SCardTransmit");
            return false;
        }
        if (!statusIs(response, 0x6A, 0x82))
            break;
        QThread::msleep(50);
    }
    if (!statusIs(response, 0x6A, 0x82)) {
        const QByteArray readBinary = bytes({0x00, 0xB0, 0x00, 0x00, 0x00});
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!transmit(card, readBinary, response)) {
                errorText = QStringLiteral("Failed SCardTransmit");
                return false;
            }
            if (!statusIs(response, 0x69, 0x86))
                break;
            QThread::msleep(50);
        }
        if (response.size() == 2 && quint8(response[0]) == 0x6C) {
            if (!transmit(card, bytes({0x00, 0xB0, 0x00, 0x00, quint8(response[1])}), response)) {
                errorText = QStringLiteral("Failed SCardTransmit");
                return false;
            }
        }
    }
    if (statusIs(response, 0x6A, 0x82) || statusIs(response, 0x69, 0x86)) {
        errorText = QStringLiteral("Failed to read card, please retry");
        return false;
    }
    target =
        endsWithOk(response) ? QString::fromUtf8(response.left(response.size() - 2)).trimmed() : QString();
    return true;
}

TCardGeneration TE_IDC_EE_Reader::AskAppletVersion(TCardConnection& card) {
    QByteArray response;
    if (!transmit(card, bytes({0x00, 0xCA, 0x01, 0x00, 0x03}), response))
        return TCardGeneration::Unknown;
    return generationFromAppletVersion(response);
}

TCardGeneration TE_IDC_EE_Reader::DetectCardGeneration(TCardConnection& card, const QString& readerName) {
    DWORD protocol = 0;
    if (SCardReconnect(card.handle, SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1,
                       SCARD_RESET_CARD, &protocol) != SCARD_S_SUCCESS)
        return TCardGeneration::Unknown;
    card.protocol = protocol;
    const QByteArray name = readerName.toLocal8Bit();
    SCARD_READERSTATE state{};
    state.szReader = name.constData();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    if (SCardGetStatusChange(card.context, 5000, &state, 1) != SCARD_S_SUCCESS)
        return TCardGeneration::Unknown;
    const QByteArray atr(reinterpret_cast<const char*>(state.rgbAtr), int(state.cbAtr));
    bool askApplet = false;
    const TCardGeneration generation = generationFromAtr(atr, askApplet);
    return askApplet ? AskAppletVersion(card) : generation;
}

bool TE_IDC_EE_Reader::readGenerations1To3(TCardConnection& card, TE_IDC_PersonData& data,
                                           QString& errorText) {
    QString ignored;
    for (const QByteArray& select :
         {bytes({0x00, 0xA4, 0x00, 0x0C}), bytes({0x00, 0xA4, 0x01, 0x0C, 0x02, 0xEE, 0xEE}),
          bytes({0x00, 0xA4, 0x02, 0x0C, 0x02, 0x50, 0x44})})
        if (!TransmitRecord(card, select, ignored, errorText, true))
            return false;
    for (int record = 1; record <= 12; ++record) {
        QString field;
        if (!TransmitRecord(card, bytes({0x00, 0xB2, record, 0x04, 0x00}), field, errorText, true))
            return false;
        data.fields[size_t(record - 1)] = field.trimmed();
    }
    return true;
}

bool TE_IDC_EE_Reader::readIdemia(TCardConnection& card, TE_IDC_PersonData& data, QString& errorText) {
    QString ignored;
    for (const QByteArray& select :
         {bytes({0x00, 0xA4, 0x04, 0x00, 0x10, 0xA0, 0x00, 0x00, 0x00, 0x77, 0x01,
                 0x08, 0x00, 0x07, 0x00, 0x00, 0xFE, 0x00, 0x00, 0x01, 0x00}),
          bytes({0x00, 0xA4, 0x00, 0x0C}), bytes({0x00, 0xA4, 0x01, 0x0C, 0x02, 0x50, 0x00})})
        if (!TransmitRecord(card, select, ignored, errorText, false))
            return false;
    using F = TE_IDC_PersonData;
    const F::Field targets[] = {F::Surname,        F::FirstName1, F::Sex,
                                F::Citizenship,    F::BirthDate,  F::PersonalCode,
                                F::DocumentNumber, F::ExpiryDate, F::IssueDate};
    for (int file = 1; file <= 9; ++file) {
        QString value;
        if (!SelectAndReadBinary(card, bytes({0x00, 0xA4, 0x01, 0x0C, 0x02, 0x50, file}), value, errorText))
            return false;
        const F::Field target = targets[file - 1];
        if (target == F::BirthDate) {
            QString place;
            data[F::BirthDate] = idemiaDatePart(value, &place);
            data[F::BirthPlace] = place;
        } else if (target == F::ExpiryDate || target == F::IssueDate) {
            data[target] = idemiaDatePart(value);
        } else {
            data[target] = value;
        }
    }
    return true;
}

bool TE_IDC_EE_Reader::ReadCard(const QString& readerName, QString& errorText, TE_IDC_PersonData* target) {
    TCardConnection card;
    const TConnectionGuard guard{card};
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &card.context) != SCARD_S_SUCCESS) {
        card.context = 0;
        errorText = QStringLiteral("Failed SCardEstablishContext");
        return false;
    }
    const QByteArray name = readerName.toLocal8Bit();
    if (SCardConnect(card.context, name.constData(), SCARD_SHARE_SHARED,
                     SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card.handle,
                     &card.protocol) != SCARD_S_SUCCESS) {
        errorText = QStringLiteral("Failed SCardConnect");
        return false;
    }
    card.connected = true;
    m_generation = DetectCardGeneration(card, readerName);
    TE_IDC_PersonData data;
    bool ok = true;
    switch (m_generation) {
    case TCardGeneration::First:
    case TCardGeneration::Version3:
    case TCardGeneration::Version35:
        ok = readGenerations1To3(card, data, errorText);
        break;
    case TCardGeneration::Idemia:
        ok = readIdemia(card, data, errorText);
        break;
    case TCardGeneration::Unknown:
        break;
    }
    if (!ok)
        return false;
    if (target) {
        *target = data;
    } else {
        m_personData = data;
        m_dataAvailable = true;
    }
    return true;
}

int ListCardReaders(QStringList& readers, QString& errorText) {
    readers.clear();
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        errorText = QStringLiteral("Failed SCardEstablishContext");
        return 0;
    }
    LPSTR names = nullptr;
    DWORD length = SCARD_AUTOALLOCATE;
    const LONG rc = SCardListReaders(context, nullptr, reinterpret_cast<LPSTR>(&names), &length);
    if (rc != SCARD_S_SUCCESS) {
        errorText = rc == SCARD_E_NO_READERS_AVAILABLE ? QStringLiteral("Reader is not in groups")
                                                       : QStringLiteral("Failed SCardListReaders");
        SCardReleaseContext(context);
        return 0;
    }
    // A multi-string: names ended by a zero, the list by a second one.
    for (const char* p = names; p && *p; p += qstrlen(p) + 1)
        readers << QString::fromLocal8Bit(p);
    if (SCardFreeMemory(context, names) != SCARD_S_SUCCESS)
        errorText = QStringLiteral("Failed SCardFreeMemory");
    SCardReleaseContext(context);
    return int(readers.size());
}

bool IsIdCardPresent(const QString& personalCode, QString& errorText, const QString& readerName) {
    if (personalCode.isEmpty()) {
        errorText = QStringLiteral("ID-code missing");
        return false;
    }
    QStringList readers;
    ListCardReaders(readers, errorText);
    for (const QString& reader : readers) {
        if (!readerName.isEmpty() && reader != readerName)
            continue;
        auto card = std::make_unique<TE_IDC_EE_Reader>();
        if (card->ReadCard(reader, errorText) && card->GetPersonalCode() == personalCode)
            return true;
    }
    return false;
}

} // namespace zq::shell
