/*
 * Splits a scanned GS1 text into "AI=data" lines and picks stock values out of them. The
 * constructor fills a table of identifiers; Decode then walks the text from left to right, and
 * each NextElement call matches a code, measures its data and moves the shared position on. The
 * walk stops at the end of the text or at the first part it can't read. The free functions build a
 * decoder for each call and work on the finished lines, so they depend on the exact line format
 * written here.
 */
#include "warehouse/items/gs1decoder.h"

#include "core/util/ee_codes.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"

namespace zq::items {

namespace {

// Written in upper case, since ElementLength converts the text to upper case before searching for
// it.
const QChar kGroupSeparator(0x00CA);
// GetGS1Gtin recognises this prefix and cuts its nine characters off by position, so the two must
// change together.
const QString kAddCode = QStringLiteral("add_code=");

struct Measure {
    const char* code;
    const char* title;
};

// The measure entries, all four characters long with six fixed data digits.
const Measure kMeasures[] = {
    {"310d", "NetWeight_Kilogram"},
    {"311d", "Length_Meter"},
    {"312d", "Width_Meter"},
    {"313d", "Heigth_Meter"},
    {"314d", "Surface_SquareMeter"},
    {"315d", "NetVolume_Liters"},
    {"316d", "NetVolume_CubicMeters"},
    {"320d", "NetWeight_Pounds"},
    {"321d", "Length_Inches"},
    {"322d", "Length_Feet"},
    {"323d", "Length_Yards"},
    {"324d", "Width_Inches"},
    {"325d", "Width_Feed"},
    {"326d", "Width_Yards"},
    {"327d", "Heigth_Inches"},
    {"328d", "Heigth_Feed"},
    {"329d", "Heigth_Yards"},
    {"330d", "GrossWeight_Kilogram"},
    {"331d", "Length_Meter"},
    {"332d", "Width_Meter"},
    {"333d", "Heigth_Meter"},
    {"334d", "Surface_SquareMeter"},
    {"335d", "GrossVolume_Liters"},
    {"336d", "GrossVolume_CubicMeters"},
    {"337d", "KilogramPerSquareMeter"},
    {"340d", "GrossWeight_Pounds"},
    {"341d", "Length_Inches"},
    {"342d", "Length_Feet"},
    {"343d", "Length_Yards"},
    {"344d", "Width_Inches"},
    {"345d", "Width_Feed"},
    {"346d", "Width_Yards"},
    {"347d", "Heigth_Inches"},
    {"348d", "Heigth_Feed"},
    {"349d", "Heigth_Yards"},
    {"350d", "Surface_SquareInches"},
    {"351d", "Surface_SquareFeet"},
    {"352d", "Surface_SquareYards"},
    {"353d", "Surface_SquareInches"},
    {"354d", "Surface_SquareFeed"},
    {"355d", "Surface_SquareYards"},
    {"356d", "NetWeight_TroyOunces"},
    {"357d", "NetVolume_Ounces"},
    {"360d", "NetVolume_Quarts"},
    {"361d", "NetVolume_Gallonen"},
    {"362d", "GrossVolume_Quarts"},
    {"363d", "GrossVolume_Gallonen"},
    {"364d", "NetVolume_CubicInches"},
    {"365d", "NetVolume_CubicFeet"},
    {"366d", "NetVolume_CubicYards"},
    {"367d", "GrossVolume_CubicInches"},
    {"368d", "GrossVolume_CubicFeet"},
    {"369d", "GrossVolume_CubicYards"},
};

// A plain item number whose last digit is its check digit.
bool hasValidCheckDigit(const QString& text) {
    // Drops the last digit, has it computed again and compares the whole text: 1234567890128 gives
    // 123456789012, whose check digit is 8, so it passes. A number the helper refuses with
    // EZQError counts as having no valid check digit.
    try {
        return zq::util::AppendGtinCheckDigit(text.left(text.size() - 1)) == text;
    } catch (const zq::util::EZQError&) {
        return false;
    }
}

// YYMMDD as a date, when it forms one.
bool readDate(const QString& data, QDate& date) {
    // Characters after the sixth are ignored; shorter data is no date.
    if (data.size() < 6)
        return false;
    // Turned round into day.month.year for the parser: 251231 becomes "31.12.25". The year stays
    // at two digits, so the century is the parser's choice.
    const QString text = data.mid(4, 2) + u'.' + data.mid(2, 2) + u'.' + data.left(2);
    if (!zq::util::IsDateText(text))
        return false;
    try {
        const QDate parsed = zq::util::ParseDateWithMonthNames(text);
        if (!parsed.isValid())
            return false;
        // Written only on success, so a date read from an earlier line survives a later unreadable
        // one.
        date = parsed;
        return true;
    } catch (const zq::util::EZQError&) {
        return false;
    }
}

} // namespace

GS1Decoder::GS1Decoder() {
    BuildTable();
}

GS1Decoder::~GS1Decoder() = default;

// aiLength must equal the number of characters in code: FindCode matches by the length of the
// code, while NextElement steps over aiLength characters. Entries are held by pointer, so one
// handed out by FindCode stays valid if the table grows.
void GS1Decoder::add(const char* code, const char* title, int aiLength, int dataLength, bool variable,
                     int kind) {
    auto entry = std::make_unique<GScode>();
    entry->aiCode = QLatin1String(code);
    entry->title = QLatin1String(title);
    entry->aiLength = aiLength;
    entry->dataLength = dataLength;
    entry->variable = variable;
    entry->kind = kind;
    m_table.push_back(std::move(entry));
}

// The lengths and the fixed or variable kind are the ones the decoding has
// always used, also where a later edition of the GS1 tables differs.
void GS1Decoder::BuildTable() {
    // No code here is the beginning of another one, which lets NextElement take the shortest
    // match. A new entry has to keep that: a code "31", for example, would hide all of the "310d"
    // to "316d" measures.
    add("00", "SerialShippingContainerCode", 2, 18, false, 2);
    add("01", "EAN-NumberOfTradingUnit", 2, 14, false, 2);
    add("02", "EAN-NumberOfTheWaresInTheShippingUnit", 2, 14, false, 2);
    add("10", "Charge_Number", 2, 20, true, 2);
    add("11", "ProducerDate_JJMMDD", 2, 6, false, 4);
    add("12", "DueDate_JJMMDD", 2, 6, false, 4);
    add("13", "PackingDate_JJMMDD", 2, 6, false, 4);
    add("15", "MinimumDurabilityDate_JJMMDD", 2, 6, false, 4);
    add("17", "ExpiryDate_JJMMDD", 2, 6, false, 4);
    add("20", "ProductModel", 2, 2, false, 6);
    add("21", "SerialNumber", 2, 20, true, 6);
    add("22", "HIBCCNumber", 2, 29, false, 6);
    add("240", "PruductIdentificationOfProducer", 3, 30, true, 6);
    add("241", "CustomerPartsNumber", 3, 30, true, 2);
    add("250", "SerialNumberOfAIntegratedModule", 3, 30, true, 2);
    add("251", "ReferenceToTheBasisUnit", 3, 30, true, 6);
    add("252", "GlobalIdentifierSerialisedForTrade", 3, 2, false, 6);
    add("30", "AmountInParts", 2, 8, true, 1);
    for (const Measure& m : kMeasures)
        add(m.code, m.title, 4, 6, false, 2);
    add("37", "QuantityInParts", 2, 8, true, 1);
    add("390d", "AmountDue_DefinedValutaBand", 4, 15, true, 6);
    add("391d", "AmountDue_WithISOValutaCode", 4, 18, true, 6);
    add("392d", "BePayingAmount_DefinedValutaBand", 4, 15, true, 6);
    add("393d", "BePayingAmount_WithISOValutaCode", 4, 18, true, 6);
    add("400", "JobNumberOfGoodsRecipient", 3, 30, true, 1);
    add("401", "ShippingNumber", 3, 30, true, 1);
    add("402", "DeliveryNumber", 3, 17, false, 1);
    add("403", "RoutingCode", 3, 30, true, 6);
    add("410", "EAN_UCC_GlobalLocationNumber(GLN)_GoodsRecipient", 3, 13, false, 6);
    add("411", "EAN_UCC_GlobalLocationNumber(GLN)_InvoiceRecipient", 3, 13, false, 6);
    add("412", "EAN_UCC_GlobalLocationNumber(GLN)_Distributor", 3, 13, false, 6);
    add("413", "EAN_UCC_GlobalLocationNumber(GLN)_FinalRecipient", 3, 13, false, 6);
    add("414", "EAN_UCC_GlobalLocationNumber(GLN)_PhysicalLocation", 3, 13, false, 6);
    add("415", "EAN_UCC_GlobalLocationNumber(GLN)_ToBilligParticipant", 3, 13, false, 6);
    add("420", "ZipCodeOfRecipient_withoutCountryCode", 3, 20, true, 6);
    add("421", "ZipCodeOfRecipient_withCountryCode", 3, 12, true, 6);
    add("422", "BasisCountryOfTheWares_ISO3166Format", 3, 3, false, 6);
    add("7001", "Nato Stock Number", 4, 13, false, 6);
    add("8001", "RolesProducts", 4, 14, false, 6);
    add("8002", "SerialNumberForMobilePhones", 4, 20, true, 6);
    add("8003", "GlobalReturnableAssetIdentifier", 4, 34, true, 6);
    add("8004", "GlobalIndividualAssetIdentifier", 4, 30, true, 6);
    add("8005", "SalesPricePerUnit", 4, 6, false, 2);
    add("8006", "IdentifikationOfAProductComponent", 4, 18, false, 6);
    add("8007", "IBAN", 4, 30, true, 6);
    add("8008", "DataAndTimeOfManufacturing", 4, 12, true, 3);
    add("8018", "GlobalServiceRelationNumber", 4, 18, false, 2);
    add("8020", "NumberBillCoverNumber", 4, 25, false, 6);
    add("8100", "CouponExtendedCode_NSC_offerCcode", 4, 10, false, 6);
    add("8101", "CouponExtendedCode_NSC_offerCcode_EndOfOfferCode", 4, 14, false, 6);
    add("8102", "CouponExtendedCode_NSC", 4, 6, false, 6);
    add("90", "InformationForBilateralCoordinatedApplications", 2, 30, true, 6);
}

// Compares whole codes of equal length, never prefixes. A candidate cut short by the end of the
// text therefore can't match a longer code, and the empty candidate matches nothing.
const GScode* GS1Decoder::FindCode(const QString& candidate) const {
    for (const auto& entry : m_table) {
        const QString& code = entry->aiCode;
        if (code.size() != candidate.size())
            continue;
        bool same = true;
        for (qsizetype i = 0; i < code.size() && same; ++i) {
            // A 'd' in the table accepts one digit from 0 to 9; isDigit alone would also take
            // digits of other scripts. "3102" thus matches "310d", while "310A" doesn't.
            if (code.at(i) == u'd')
                same = candidate.at(i).isDigit() && candidate.at(i).unicode() < 128;
            else
                same = code.at(i) == candidate.at(i);
        }
        if (same)
            return entry.get();
    }
    return nullptr;
}

// Returns the number of data characters after the code at the current position. Fixed entries give
// their table length without looking at the text; the caller checks that so many characters are
// there.
int GS1Decoder::ElementLength(const GScode& code) const {
    if (!code.variable)
        return code.dataLength;
    const QString rest = m_text.mid(m_position - 1).toUpper();
    const qsizetype at = rest.indexOf(kGroupSeparator);
    // Without a separator the variable data runs to the end of the text, even past the table's
    // length.
    if (at < 0)
        return int(rest.size()) - code.aiLength;
    // The search starts at the code, so the code's length is taken off too: in "10ABC" followed by
    // a separator the separator is at index 5, and 5 + 1 - 2 - 1 leaves the 3 characters of "ABC".
    return int(at + 1) - code.aiLength - 1;
}

// Handles one element at m_position, which counts from 1, hence the "- 1" in the mid calls. False
// ends the loop in Decode; by then any undecodable rest has been added as a line.
bool GS1Decoder::NextElement(QStringList& lines) {
    const int length = int(m_text.size());
    if (m_position >= length) {
        // A text of a single character never gets as far as the table. The empty start entry, with
        // aiLength 0, shows that nothing has been decoded yet, so the character is passed on as
        // undecoded.
        if (length == 1 && m_current->aiLength == 0)
            lines << kAddCode + m_text;
        return false;
    }
    const GScode* found = nullptr;
    // Tries the shortest candidate first, up to the four characters of the longest codes.
    for (int n = 0; n <= 4 && !found; ++n)
        found = FindCode(m_text.mid(m_position - 1, n));
    if (!found) {
        lines << kAddCode + m_text.mid(m_position - 1);
        return false;
    }
    m_current = found;
    const int dataLength = ElementLength(*found);
    // The left side is the position of the element's last character. For "01" at position 1 it is
    // 2 + 1 + 14 - 1 = 16, so a text of 15 characters is too short and is handed on whole instead
    // of being cut.
    if (found->aiLength + m_position + dataLength - 1 > length) {
        lines << kAddCode + m_text.mid(m_position - 1);
        return false;
    }
    // For a 'd' code the scanned characters are written, because the digit belongs to the value:
    // "3102001250" gives "3102=001250", not "310d=001250".
    const QString ai =
        found->aiCode.endsWith(u'd') ? m_text.mid(m_position - 1, found->aiLength) : found->aiCode;
    lines << ai + u'=' + m_text.mid(m_position - 1 + found->aiLength, dataLength);
    // The extra 1 steps over the separator after variable data. With "10ABC", a separator and
    // "17251231" the position goes from 1 to 7, where "17" starts. If the data ran to the end of
    // the text, the position lands beyond it and the next call stops.
    m_position += found->aiLength + dataLength + (found->variable ? 1 : 0);
    return true;
}

bool GS1Decoder::Decode(const QString& text, QStringList& lines, bool plainNumber) {
    m_text = text;
    const qsizetype length = text.size();
    // A bare 13-digit number could also be read as identifiers and data, so this test comes before
    // the table walk. A wrong check digit still yields the number, but as an undecoded line and
    // not as "01".
    if (plainNumber && length >= 12 && length <= 14 && zq::util::IsIntegerText(text)) {
        lines << (hasValidCheckDigit(text) ? QStringLiteral("01=") + text : kAddCode + text);
        return true;
    }
    // Position and current entry are reset here, so one decoder can take several texts in turn.
    m_position = 1;
    m_current = &m_empty;
    while (NextElement(lines)) {
    }
    return true;
}

bool DecodeGS1(const QString& text, QStringList& lines, bool plainNumber) {
    GS1Decoder decoder;
    return decoder.Decode(text, lines, plainNumber);
}

QString GetGS1Gtin(const QString& text, bool plainNumber) {
    QStringList lines;
    DecodeGS1(text, lines, plainNumber);
    // A single line is the one case where undecoded text is returned as the number. Beside other
    // elements an undecoded rest is passed over, and if several lines carry "01", the last one
    // wins.
    if (lines.size() == 1) {
        const QString& line = lines.front();
        if (line.left(8) == QLatin1String("add_code"))
            return line.mid(9);
        if (line.left(2) == QLatin1String("01"))
            return line.mid(3);
        return {};
    }
    QString gtin;
    for (const QString& line : lines)
        if (line.left(2) == QLatin1String("01"))
            gtin = line.mid(3);
    return gtin;
}

void DecodeGS1Struct(const QString& text, bool plainNumber, GSstruct& result) {
    // Cleared first, so that no batch, date or flag of an earlier scan remains when the new text
    // lacks it.
    result = GSstruct();
    QStringList lines;
    DecodeGS1(text, lines, plainNumber);
    for (const QString& line : lines) {
        // Two characters are enough to tell the lines apart, as no longer code in the table starts
        // with one of the pairs tested below. An undecoded line starts with "ad" and matches none,
        // so such a number leaves itemNumber empty, unlike in GetGS1Gtin.
        const QString ai = line.left(2);
        const QString data = line.mid(3);
        if (ai == QLatin1String("01"))
            result.itemNumber = data;
        else if (ai == QLatin1String("10"))
            result.batch = data;
        else if (ai == QLatin1String("11")) {
            if (readDate(data, result.productionDate))
                result.productionDateSet = true;
        } else if (ai == QLatin1String("12") || ai == QLatin1String("17")) {
            if (readDate(data, result.expiryDate))
                result.expiryDateSet = true;
        }
    }
}

} // namespace zq::items
