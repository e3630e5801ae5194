#include "warehouse/directdebit/oklepingufail.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/framework/ehtextfileimp.h"

#include <QFile>

#include <algorithm>

namespace zq::directdebit {

using zq::ui::TEHTextFileImp;
using zq::ui::TLineEndTypes;

namespace {

void setUp(TEHTextFileImp& reader, const OkLepinguFormaat& f) {
    reader.SetFieldSeparator(f.separator);
    reader.setStringSeparator(QLatin1Char('"'));
    reader.SetLFO(f.crLf ? TLineEndTypes::LineEndRN : TLineEndTypes::LineEndN);
    reader.SetHasHeaderRow(true);
    reader.SetStartFromRow(1);
    reader.SetAutoAnalyse(false);
}

QStringList readOpen(TEHTextFileImp& reader, const OkLepinguFormaat& f) {
    // The reader counts the columns from the first lines; a later line may
    // hold more, and a missing value reads as empty.
    const int needed = std::max(f.viiteVeerg, f.staatuseVeerg) + 1;
    while (reader.ColCount() < needed)
        reader.AddNewColW(0);
    QStringList out;
    for (bool more = reader.FirstRow(true); more; more = reader.NextRow()) {
        if (!f.staatused.contains(reader.GetColText(f.staatuseVeerg)))
            continue;
        const QString viide = reader.GetColText(f.viiteVeerg).trimmed();
        // The same contract twice would break the list's key and so the
        // whole import: it is stored once.
        if (!viide.isEmpty() && !out.contains(viide))
            out << viide;
    }
    return out;
}

} // namespace

QStringList ReadContractReferences(const OkLepinguFormaat& formaat, QIODevice& file) {
    TEHTextFileImp reader;
    setUp(reader, formaat);
    reader.Open(file);
    return readOpen(reader, formaat);
}

QStringList ReadContractReferences(const OkLepinguFormaat& formaat, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw zq::util::EZQError(zq::util::_("Faili '%1' ei saa lugeda: %2").arg(path, file.errorString()));
    return ReadContractReferences(formaat, file);
}

} // namespace zq::directdebit
