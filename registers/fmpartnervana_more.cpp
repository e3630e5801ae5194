/*
 * Extends a partner card whose header and pages are already laid out with more lookup fields,
 * check boxes and one button, appended below the rows each grid holds. The company flags are read
 * once at the start and mostly decide visibility, not creation: a widget the company has no use
 * for is hidden, while the web account box is left out altogether. Button clicks go to the card's
 * own fieldLookupClick, except for the two person fields, which ask partner data's LookupField
 * with the field object.
 */
#include "core/db/ui/editbtn.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartnervana.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace zq::registers {

// The cast gives null for a page without a layout or with one that is not a grid. buildMoreFields
// dereferences the result, so the pages it extends must have their QGridLayout before it runs.
QGridLayout* TfmPartnerVana::pageGrid(QWidget* page) {
    return qobject_cast<QGridLayout*>(page->layout());
}

void TfmPartnerVana::buildMoreFields(QGridLayout* header) {
    const zq::maindata::TFirmaFlags& flags = partners().MainData().Flags();
    // The field name is captured by value because the click comes after this function has returned
    // and its arguments are gone.
    const auto lookupOnButton = [this](zq::db::TDBEditBtn* edit, const QString& field) {
        zq::ui::connectGuarded(edit, &zq::db::TDBEditBtn::btnClick, this,
                               [this, field] { fieldLookupClick(field); });
    };

    // Header: the partner's group, subgroup and debt state.
    const int row = header->rowCount();
    lookupOnButton(
        addButtonEdit(header, row, 0, QStringLiteral("Grupp:"), QStringLiteral("PART_G_KOOD"), Panel1),
        QStringLiteral("PART_G_KOOD"));
    lookupOnButton(
        addButtonEdit(header, row, 2, QStringLiteral("Allgrupp:"), QStringLiteral("PART_SUB_KOOD"), Panel1),
        QStringLiteral("PART_SUB_KOOD"));
    lookupOnButton(addButtonEdit(header, row + 1, 0, QStringLiteral("Võla seisund:"),
                                 QStringLiteral("VOLA_SEIS_KOOD"), Panel1),
                   QStringLiteral("VOLA_SEIS_KOOD"));

    // Person data: the identity document's kind and the education level,
    // chosen through the warehouse module's field picker; persons only.
    QGridLayout* person = pageGrid(tsIsikuAndmed);
    // Read once, before anything is added, since each added row makes the count grow. With 5 rows
    // present, the document kind goes to row 5 and the education level to row 6.
    const int prow = person->rowCount();
    for (const auto& [caption, field, at] :
         {std::tuple{"Dokum.liik:", "ISIK_DOK_KOOD", 0}, std::tuple{"Haridustase:", "HARID_TASE_KOOD", 1}}) {
        const QString name = QString::fromLatin1(field);
        zq::db::TDBEditBtn* edit =
            addButtonEdit(person, prow + at, 0, QString::fromUtf8(caption), name, tsIsikuAndmed);
        // m_lastLabel is the caption of the field just added, so it has to be collected here,
        // before the next addButtonEdit replaces it.
        m_personOnly << edit << m_lastLabel;
        zq::ui::connectGuarded(edit, &zq::db::TDBEditBtn::btnClick, this, [this, name] {
            // The dataset is asked for at click time instead of being captured, so a click without
            // a partner dataset does nothing.
            if (zq::db::DataSet* ds = partner())
                partners().LookupField(ds->fieldByName(name), QString());
        });
    }

    // Invoice page: the paying partner and the order options.
    QGridLayout* invoice = pageGrid(tsArve);
    const int irow = invoice->rowCount();
    lookupOnButton(addButtonEdit(invoice, irow, 0, QStringLiteral("Maksja:"),
                                 QStringLiteral("MAKSJA_PART_NIMI"), tsArve),
                   QStringLiteral("MAKSJA_PART_NIMI"));
    addCheck(invoice, irow + 1, 0, QStringLiteral("Soovib tellimusele ettemaksuteadet"),
             QStringLiteral("TELL_ETTEMAKSUTEADE"), tsArve)
        ->setVisible(flags.UsesWebShop);
    // Hidden options still occupy their rows, so irow + 3 for the button holds whatever the flags
    // say.
    addCheck(invoice, irow + 2, 0, QStringLiteral("Täida tellimus täpselt tarnetähtajal"),
             QStringLiteral("TELL_TARNETAHTAEG_TAPNE"), tsArve)
        ->setVisible(!flags.HasLepingIse);
    // No direct-debit contracts are kept in this program yet: the button is
    // where the company allows them, with nothing to show.
    btOseKorr = new QPushButton(QStringLiteral("Otsekorr."), tsArve);
    btOseKorr->setObjectName(QStringLiteral("btOseKorr"));
    btOseKorr->setToolTip(QStringLiteral("Otsekorraldused"));
    btOseKorr->setVisible(flags.OtsekorrLubatud);
    btOseKorr->setEnabled(false);
    invoice->addWidget(btOseKorr, irow + 3, 0);

    // More information: the geographic region, the web-shop marks.
    QGridLayout* more = pageGrid(tsLisainfo);
    const int mrow = more->rowCount();
    zq::db::TDBEditBtn* region = addButtonEdit(more, mrow, 0, QStringLiteral("Geopiirkond:"),
                                               QStringLiteral("GEO_PIIRKOND_KOOD"), tsLisainfo);
    lookupOnButton(region, QStringLiteral("GEO_PIIRKOND_KOOD"));
    // Field and caption must be hidden together, or a lone caption would stay on the page. This
    // has to happen before another labelled field is added, as m_lastLabel still means the
    // region's caption here.
    region->setVisible(!flags.HasLepingIse);
    m_lastLabel->setVisible(!flags.HasLepingIse);
    QCheckBox* eriveeb = addCheck(more, mrow + 1, 0, QStringLiteral("Eriveebi klient"),
                                  QStringLiteral("ERIVEEBI_KLIENT"), tsLisainfo);
    eriveeb->setToolTip(QStringLiteral("Kliendil on veebipoes priviligeeritud alale juurdepääsuöigus"));
    // Both flags count: a company with a web shop and web sessions does not see this box, but gets
    // the read-only one below.
    eriveeb->setVisible(flags.UsesWebShop && !flags.HasWebSessions);
    // Only the register's statement of a company with web sessions reads
    // whether a representative has a web account.
    if (flags.HasWebSessions) {
        QCheckBox* esindaja =
            addCheck(more, mrow + 2, 0, QStringLiteral("Kontaktsikul veebilehe kasutajakonto"),
                     QStringLiteral("VEEBIESINDAJA_OLEMAS"), tsLisainfo);
        esindaja->setToolTip(
            QStringLiteral("Kas esindusõigusega kontaktsikul on veebilehe kasutajakonto olemas"));
        // The box reports a value and takes none. Its binding is looked up by the widget, so this
        // must come after addCheck has bound it.
        m_controls.binding(esindaja)->setReadOnly(true);
    }
}

} // namespace zq::registers
