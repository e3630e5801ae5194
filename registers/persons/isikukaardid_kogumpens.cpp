// The funded-pension check over a list of person cards.

#include "core/db/dataset.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/persons/isikukaardid.h"

namespace zq::persons {

using zq::util::_;

// Walks the card list from first row to last in batch mode, correcting rows as it goes, and builds
// one text: the count, then the changed persons, then the error lines. An inactive or empty
// dataset gives an empty string, so the caller has nothing to show. The walk moves the dataset's
// own cursor and leaves it at the end.
QString TdmIsikuKaardid::KontrolliKoikKogumPens(zq::db::DataSet& ds) {
    zq::util::TMyHourGlassSQL cursor;
    QStringList vead, muutunud;
    int arv = 0;
    if (ds.isActive()) {
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString nimi = ds.value(QStringLiteral("EESNIMI")).toString().trimmed() + u' ' +
                                 ds.value(QStringLiteral("PERENIMI")).toString().trimmed();
            // Counted before the check, so a person whose check throws is still in the total. With
            // three rows, one corrected and one throwing, the text says 3, with one name under the
            // changes and one under the errors.
            ++arv;
            // One failing person does not stop the others: it is listed.
            try {
                if (KontrolliKogumPensInfo(ds, true, &vead, nimi, false))
                    muutunud << QStringLiteral("* ") + nimi;
            } catch (const std::exception& e) {
                vead << QStringLiteral("* ") + nimi + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        }
    }
    QString teade;
    if (arv > 0)
        teade = zq::util::AppendWithSeparator(
            teade, _("Kotrollitud isikute arv:") + u' ' + QString::number(arv), QStringLiteral("\r\n\r\n"));
    if (!muutunud.isEmpty())
        teade = zq::util::AppendWithSeparator(teade,
                                              _("Kogumispensioni andmed muutusid:") + QStringLiteral("\r\n") +
                                                  muutunud.join(QStringLiteral("\r\n")),
                                              QStringLiteral("\r\n"));
    if (!vead.isEmpty())
        teade = zq::util::AppendWithSeparator(
            teade, _("TEKKISID VEAD:") + QStringLiteral("\r\n") + vead.join(QStringLiteral("\r\n")),
            QStringLiteral("\r\n\r\n"));
    return teade;
}

} // namespace zq::persons
