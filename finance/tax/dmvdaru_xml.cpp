// The declaration file of the EU sales list: the tax board's web-import
// layout, UTF-8 without a byte-order mark, numbers without locale.
#include "finance/tax/dmvdaru.h"

#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/xml_values.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace zq::tax {

using zq::util::_;
using zq::util::EZQError;

namespace {

const QString kNamespace = QStringLiteral("http://www.emta.ee/VD/xsd/webimport/v1");

// The amount as a whole number, its fraction dropped toward zero.
QString wholeText(const zq::Decimal& value) {
    std::int64_t whole = value.mantissa();
    for (int i = 0; i < value.scale(); ++i)
        whole /= 10;
    return zq::ui::DecimalToXmlStr(zq::Decimal::fromInt(whole), 0, true);
}

// The number without its country prefix when it starts with the country.
QString kmkrKood(const QString& kmNr, const QString& riik) {
    if (!riik.isEmpty() && kmNr.toUpper().startsWith(riik))
        return kmNr.mid(riik.size());
    return kmNr;
}

} // namespace

QByteArray TdmVDAru::BuildXml() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeNamespace(kNamespace, QStringLiteral("v1"));
    w.writeStartElement(kNamespace, QStringLiteral("VD_deklaratsioon"));
    w.writeTextElement(QStringLiteral("deklareerijaKood"), m_dm.GetFirRegNr().trimmed());
    w.writeTextElement(QStringLiteral("perioodAasta"), QString::number(Aasta));
    w.writeTextElement(QStringLiteral("perioodKuu"), QString::number(Kuu));
    w.writeStartElement(QStringLiteral("aruandeRead"));
    zq::db::MemDataSet& t = *m_tamAruanne;
    const int current = t.recNo();
    for (t.first(); !t.eof(); t.next()) {
        if (t.value(QStringLiteral("VEAKOOD")).toInt() != 0)
            continue;
        const QString riik = t.value(QStringLiteral("RIIGI_KOOD")).toString();
        w.writeStartElement(QStringLiteral("aruandeRida"));
        w.writeStartElement(QStringLiteral("kmkrKood"));
        w.writeAttribute(QStringLiteral("riik"), riik);
        w.writeCharacters(kmkrKood(t.value(QStringLiteral("KMREGNR")).toString(), riik));
        w.writeEndElement();
        const std::pair<const char*, VdVeerg> amounts[] = {{"kaup", VdVeerg::Kaup},
                                                           {"kolmnurktehing", VdVeerg::Kolmnurktehing},
                                                           {"teenusteMyyk", VdVeerg::Teenus}};
        for (const auto& [element, veerg] : amounts) {
            const zq::Decimal v =
                zq::Decimal::fromVariant(t.value(VeergField(veerg))).value_or(zq::Decimal());
            if (!v.isZero())
                w.writeTextElement(QLatin1String(element), wholeText(v));
        }
        w.writeEndElement();
    }
    if (current > 0)
        t.setRecNo(current);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (w.hasError())
        throw EZQError(_("VD faili ei saa koostada"));
    return bytes;
}

void TdmVDAru::BuildXml(const QString& fileName) const {
    const QByteArray bytes = BuildXml();
    if (fileName.isEmpty())
        return;
    zq::util::writeFileAtomically(fileName, bytes);
}

} // namespace zq::tax
