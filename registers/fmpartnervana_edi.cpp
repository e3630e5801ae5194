/*
 * Adds the e-document, transaction term and due diligence fields to the card. Most go below the
 * rows already on existing pages, so those pages must be built first. Whether fields and tabs show
 * is decided once, while building, from the EDI client setting and the firma flags, while
 * m_companyControls and m_naturalOnly collect widgets by partner type. The edit helpers leave the
 * label they made in m_lastLabel, which has to be read before the next helper call replaces it.
 */
#include "core/db/ui/choicebindings.h"
#include "core/db/ui/editbtn.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartnervana.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zq::registers {

// The captions and values run in parallel and must agree in length and order: in the delivery
// scheme the third caption, "4DOC", belongs to the third value, "4". Buttons are named after the
// group plus their index, such as dbrgrEDI_TARNESKEEM2. The group comes back without a place in
// the page's grid, which is left to the caller.
QGroupBox* TfmPartnerVana::addRadioGroup(const QString& caption, const QString& field,
                                         const QStringList& captions, const QStringList& values,
                                         QWidget* parent) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QStringLiteral("dbrgr") + field);
    auto* box = new QVBoxLayout(group);
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QRadioButton(captions.at(i), group);
        item->setObjectName(group->objectName() + QString::number(i));
        box->addWidget(item);
    }
    m_controls.bindRadioGroup(group, MainDataSource, field, values);
    return group;
}

// Besides the two pages, this expects the check box dbcbTELL_TARNETAHTAEG_TAPNE to be on the
// invoice page already; if it is not found, its visibility rule is silently skipped.
void TfmPartnerVana::buildEdiFields() {
    const bool edi = services().isEdiClientInUse();
    const zq::maindata::TFirmaFlags& flags = partners().MainData().Flags();

    // The partner's own ids for e-documents.
    QGridLayout* terms = pageGrid(tsOstMyyk);
    // The row count is read once and the four rows are fixed offsets from it: on a grid of 6 rows
    // the ids take rows 6 and 7 and the transaction terms rows 8 and 9. A row added between them
    // means shifting the later offsets.
    const int trow = terms->rowCount();
    QLineEdit* gln = addEdit(terms, trow, 0, QStringLiteral("GLN:"), QStringLiteral("PART_GLN"), tsOstMyyk);
    // Kept aside because the next addEdit overwrites m_lastLabel, which then stands for the label
    // of the external id.
    QLabel* glnLabel = m_lastLabel;
    m_companyControls << gln << glnLabel;
    QLineEdit* extId =
        addEdit(terms, trow + 1, 0, QStringLiteral("Väline ID:"), QStringLiteral("EXT_PART_ID"), tsOstMyyk);
    for (QWidget* w : {static_cast<QWidget*>(gln), static_cast<QWidget*>(glnLabel),
                       static_cast<QWidget*>(extId), static_cast<QWidget*>(m_lastLabel)})
        w->setVisible(edi);

    // The transaction terms a company with prepayment deals keeps.
    const auto tehingT = [&](int row, const QString& caption, const QString& field,
                             const QString& nameField) {
        // The edit is bound to the id field, while the label beside it shows the name from a
        // second field of the same dataset.
        zq::db::TDBEditBtn* edit = addButtonEdit(terms, row, 0, caption, field, tsOstMyyk);
        auto* name = new QLabel(tsOstMyyk);
        name->setObjectName(QStringLiteral("lbl") + nameField);
        m_controls.bind(name, MainDataSource, nameField);
        terms->addWidget(name, row, 2);
        for (QWidget* w :
             {static_cast<QWidget*>(edit), static_cast<QWidget*>(m_lastLabel), static_cast<QWidget*>(name)})
            w->setVisible(flags.MakseTEttemTehing);
        // The field name is captured by value, since the click comes long after this function has
        // returned.
        zq::ui::connectGuarded(edit, &zq::db::TDBEditBtn::btnClick, this,
                               [this, field] { fieldLookupClick(field); });
    };
    tehingT(trow + 2, QStringLiteral("Ostu tehingutingimus:"), QStringLiteral("DEF_O_TEHING_T_ID"),
            QStringLiteral("DEF_O_TEHING_T_NIMI"));
    tehingT(trow + 3, QStringLiteral("Müügi tehingutingimus:"), QStringLiteral("DEF_M_TEHING_T_ID"),
            QStringLiteral("DEF_M_TEHING_T_NIMI"));

    // The e-document operator's channel, the delivery scheme and how
    // received orders are priced and named.
    QGridLayout* invoice = pageGrid(tsArve);
    // The Telema box takes this row, the two radio groups share the next, and the three price and
    // name checks follow: with 5 rows present that is row 5, row 6 and rows 7 to 9.
    const int irow = invoice->rowCount();
    QCheckBox* telema =
        addCheck(invoice, irow, 0, QStringLiteral("Telema"), QStringLiteral("EDI_CHANNEL"), tsArve);
    // The order of the buttons matters beyond their look: dbrgrEDI_TARNESKEEMClick knows 4DOC by
    // its place as the third.
    dbrgrEDI_TARNESKEEM =
        addRadioGroup(QStringLiteral("Tarneskeem"), QStringLiteral("EDI_TARNESKEEM"),
                      {QStringLiteral("(määramata)"), QStringLiteral("2DOC"), QStringLiteral("4DOC")},
                      {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4")}, tsArve);
    invoice->addWidget(dbrgrEDI_TARNESKEEM, irow + 1, 0);
    dbrgrEDI_ARVEKUUP_VVK_STL =
        addRadioGroup(QStringLiteral("4DOC arvekuupäev"), QStringLiteral("EDI_ARVEKUUP_VVK_STL"),
                      {QStringLiteral("(ei ole erinõudeid)"), QStringLiteral("Vastuvõtukinnituse kuup"),
                       QStringLiteral("Saatelehe kuup")},
                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, tsArve);
    invoice->addWidget(dbrgrEDI_ARVEKUUP_VVK_STL, irow + 1, 1, 1, 2);
    // The invoice date group is left out of this list, as its enabled state follows from the
    // chosen scheme in dbrgrEDI_TARNESKEEMClick.
    m_companyControls << telema << dbrgrEDI_TARNESKEEM;
    QList<QWidget*> ediControls{telema, dbrgrEDI_TARNESKEEM, dbrgrEDI_ARVEKUUP_VVK_STL};
    int at = irow + 2;
    for (const auto& [caption, field] :
         {std::pair{"Kontrolli tellimuse/tellija hindu", "EDI_TELL_HIND_KONTROLLI"},
          std::pair{"Eelista tellimuse/tellija hindu", "EDI_TELL_HIND_EELISTA"},
          std::pair{"Eelista tellimuse/tellija artiklinime", "EDI_TELL_ART_NIMI_EELISTA"}})
        ediControls << addCheck(invoice, at++, 0, QString::fromUtf8(caption), QString::fromLatin1(field),
                                tsArve);
    for (QWidget* w : ediControls)
        w->setVisible(edi);
    // Qt emits clicked for the user's clicks but not for setChecked, so a scheme set by code does
    // not run the handler; it then has to be called directly.
    for (QRadioButton* item : dbrgrEDI_TARNESKEEM->findChildren<QRadioButton*>())
        zq::ui::connectGuarded(item, &QRadioButton::clicked, this, &TfmPartnerVana::dbrgrEDI_TARNESKEEMClick);
    // An EDI client also delivers orders on the exact date in a leasing
    // company.
    if (auto* exact = tsArve->findChild<QCheckBox*>(QStringLiteral("dbcbTELL_TARNETAHTAEG_TAPNE")))
        exact->setVisible(edi || !flags.HasLepingIse);
}

// The buttons are found in the order they were created, so index 2 is 4DOC, and the size check
// guards that access. With 2DOC chosen the date group is disabled, and likewise when the scheme
// group itself is disabled. Only the enabled state changes: the date choice stored in the field is
// not cleared.
void TfmPartnerVana::dbrgrEDI_TARNESKEEMClick() {
    QList<QRadioButton*> items = dbrgrEDI_TARNESKEEM->findChildren<QRadioButton*>();
    const bool fourDoc = items.size() == 3 && items.at(2)->isChecked();
    dbrgrEDI_ARVEKUUP_VVK_STL->setEnabled(dbrgrEDI_TARNESKEEM->isEnabled() && fourDoc);
}

// The page and its fields are created whatever the flags say; without HasLepingIse just the tab is
// hidden. The person page, both neighbouring information pages and the tab widget must exist
// before the call.
void TfmPartnerVana::buildDueDiligencePage() {
    const zq::maindata::TFirmaFlags& flags = partners().MainData().Flags();
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("tsLisainfo2"));
    auto* grid = new QGridLayout(page);
    // The page goes directly before tsLisainfo3. If that page were not in the tab widget, indexOf
    // would give -1 and insertTab would append at the end.
    PageControl1->insertTab(PageControl1->indexOf(tsLisainfo3), page, QStringLiteral("Lisainfo 2"));
    tsLisainfo2 = page;
    // The classifiers are chosen in their lists: the names are shown, the
    // list writes the key with them.
    const auto chosen = [&](int row, int col, const QString& caption, const QString& nameField) {
        zq::db::TDBEditBtn* edit = addButtonEdit(grid, row, col, caption, nameField, page);
        edit->binding()->setReadOnly(true);
        // Here the lookup gets the name field, whereas the transaction terms pass their id field.
        zq::ui::connectGuarded(edit, &zq::db::TDBEditBtn::btnClick, this,
                               [this, nameField] { fieldLookupClick(nameField); });
        return QList<QWidget*>{edit, m_lastLabel};
    };
    m_naturalOnly << chosen(0, 0, QStringLiteral("Tegevusala:"), QStringLiteral("ISIK_TEG_ALA_NIMI"));
    // The number serves as both grid row and part of the field names: for 2, row 2 holds
    // ISIK_SISSETULEK_LIIK2_NIMI, ISIK_SISSETULEK_MUU2 and ISIK_SISSETULEK_2.
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        const int row = i;
        m_naturalOnly << chosen(row, 0, QStringLiteral("Sissetuleku liik ") + n + QLatin1Char(':'),
                                QStringLiteral("ISIK_SISSETULEK_LIIK") + n + QStringLiteral("_NIMI"));
        // Since C++17 the left side of << is evaluated before the right, so addEdit has already
        // set m_lastLabel when it is read in the same expression.
        m_naturalOnly << addEdit(grid, row, 2, QStringLiteral("Muu sissetulek ") + n + QLatin1Char(':'),
                                 QStringLiteral("ISIK_SISSETULEK_MUU") + n, page)
                      << m_lastLabel;
        m_naturalOnly << addEdit(grid, row, 4, QStringLiteral("Sissetulek ") + n + QLatin1Char(':'),
                                 QStringLiteral("ISIK_SISSETULEK_") + n, page)
                      << m_lastLabel;
    }
    m_naturalOnly << chosen(4, 0, QStringLiteral("Kuusissetulek:"),
                            QStringLiteral("ISIK_KUUSISSETULEK_NIMI"));
    // This row and the next concern companies, so they go to the other list although they share
    // the page with the natural person's fields.
    m_companyControls << chosen(5, 0, QStringLiteral("Müügitulu aastas:"),
                                QStringLiteral("MYYGITULU_AASTAS_NIMI"));
    m_companyControls << chosen(6, 0, QStringLiteral("Kliendi liik EP:"),
                                QStringLiteral("KLIENDI_LIIK_EP_NIMI"));
    // The number of dependants is typed or chosen.
    zq::db::TDBEditBtn* dependants = addButtonEdit(grid, 7, 0, QStringLiteral("Ülalpeetavate arv:"),
                                                   QStringLiteral("YLELPEETAVATE_ARV"), page);
    zq::ui::connectGuarded(dependants, &zq::db::TDBEditBtn::btnClick, this,
                           [this] { fieldLookupClick(QStringLiteral("YLELPEETAVATE_ARV")); });
    m_naturalOnly << dependants << m_lastLabel;
    // Row 8 is the first free one and takes up the spare height; a field added there would need
    // the stretch moved down.
    grid->setRowStretch(8, 1);
    // Hiding keeps the tab in place, so indexOf still finds it and the other indexes do not shift.
    PageControl1->setTabVisible(PageControl1->indexOf(page), flags.HasLepingIse);
    // The first information page gets its number only when the second is there to be told apart
    // from it.
    if (flags.HasLepingIse)
        PageControl1->setTabText(PageControl1->indexOf(tsLisainfo), QStringLiteral("Lisainfo 1"));

    // The other kind of identity document, kept but not shown.
    QGridLayout* person = pageGrid(tsIsikuAndmed);
    addEdit(person, person->rowCount(), 0, QStringLiteral("Muu dokumendiliik:"),
            QStringLiteral("ISIK_DOK_MUU"), tsIsikuAndmed)
        ->setVisible(false);
    // addEdit returns the edit alone, so its label has to be hidden separately.
    m_lastLabel->setVisible(false);

    QGridLayout* more = pageGrid(tsLisainfo);
    // The names beside the tax residency and the region.
    for (const auto& [edit, nameField] :
         {std::pair{"dbedMAKSURESIDENTSUS_RIIGI_KOOD", "MAKSURESIDENTSUS_RIIGI_NIMI"},
          std::pair{"dbedGEO_PIIRKOND_KOOD", "GEO_PIIRKOND_NIMI"}}) {
        // A missing edit is skipped, so these names appear only if the information page's fields
        // were built earlier.
        auto* at = tsLisainfo->findChild<QWidget*>(QString::fromLatin1(edit));
        if (!at)
            continue;
        // The name goes into the first column after the edit: an edit in column 1 spanning 2
        // columns puts it in column 3. The edit must lie directly in this grid for its position to
        // be found.
        int row = 0, col = 0, rs = 0, cs = 0;
        more->getItemPosition(more->indexOf(at), &row, &col, &rs, &cs);
        auto* name = new QLabel(tsLisainfo);
        name->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nameField));
        m_controls.bind(name, MainDataSource, QString::fromLatin1(nameField));
        more->addWidget(name, row, col + cs);
        // isVisibleTo tells whether the edit would show once its page does; isVisible would be
        // false while the card is not yet on screen. The state is copied once, so hiding the edit
        // later does not hide the name.
        name->setVisible(at->isVisibleTo(tsLisainfo));
    }
}

void TfmPartnerVana::btPartnerileTeatedClick() {
    // The web site's notices to a partner are not kept by this program: the
    // button stays hidden and does nothing.
}

} // namespace zq::registers
