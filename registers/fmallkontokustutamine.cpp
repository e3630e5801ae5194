/*
 * Asks what shall take the place of a sub-account about to be deleted: another sub-account and,
 * once that is chosen, a contract. The dialog deletes nothing itself; it leaves the choice in its
 * Asendav members and ends accepted or rejected. The searches go through the pickers given to the
 * constructor or set by UseBroker, except the replacement outside partner mode, which has its own
 * chooser window. resetReplacement and replacementChosen keep the labels, the buttons and the
 * members in step.
 */
#include "registers/fmallkontokustutamine.h"

#include "core/util/translation.h"
#include "registers/fmallkontolist.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::registers {

// The opening list may be null; the searches then run without its transaction. The pickers are not
// owned and may be null too, in which case a search through them counts as nothing chosen.
TfmAllkontoKustutamine::TfmAllkontoKustutamine(zq::ui::TWindowServices& services, QWidget* owner,
                                               zq::ui::TfmListTransBaas* openingList, const QString& kontoNr,
                                               const QString& kontoNimi, bool partnerMode,
                                               TAllkontoKustutamisePickers* pickers)
    : QDialog(owner)
    , m_services(services)
    , m_openingList(openingList)
    , m_pickers(pickers)
    , m_kontoNr(kontoNr)
    , m_kontoNimi(kontoNimi)
    , m_partnerMode(partnerMode) {
    setObjectName(QStringLiteral("fmAllkontoKustutamine"));
    setWindowTitle(partnerMode ? _("Partneri tüüpi allkonto kustutamine") : _("Allkonto kustutamine"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Makes an empty label with an object name; the texts come later from bindDeleted and from the
    // choices.
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    dblAllkontoNr = label("dblAllkontoNr");
    dblAllkontoNimi = label("dblAllkontoNimi");
    lblAsendavNr = label("lblAsendavNr");
    lblAsendavNimi = label("lblAsendavNimi");
    lblLepingId = label("lblLepingId");
    lblLepinguNimi = label("lblLepinguNimi");
    grid->addWidget(new QLabel(_("Kustutame allkonto:"), this), 0, 0);
    grid->addWidget(dblAllkontoNr, 0, 1);
    grid->addWidget(dblAllkontoNimi, 0, 2);
    grid->addWidget(new QLabel(_("Asendame allkontoga: "), this), 1, 0);
    grid->addWidget(lblAsendavNr, 1, 1);
    grid->addWidget(lblAsendavNimi, 1, 2);
    grid->addWidget(new QLabel(_("Asendame lepinguga: "), this), 2, 0);
    grid->addWidget(lblLepingId, 2, 1);
    grid->addWidget(lblLepinguNimi, 2, 2);
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    btOtsiAsendusAllkonto = new QPushButton(_("Otsi asendav allkonto"), this);
    btOtsiAsendusAllkonto->setObjectName(QStringLiteral("btOtsiAsendusAllkonto"));
    btOtsiAsendusAllkonto->setToolTip(_("Vali asendav allkonto"));
    btOtsiLeping = new QPushButton(_("Otsi leping"), this);
    btOtsiLeping->setObjectName(QStringLiteral("btOtsiLeping"));
    btOtsiLeping->setToolTip(
        _("Vali leping millega seostada kasutuselt kõrvaldataval allkontol toimunud liikumised"));
    btAsenda = new QPushButton(this);
    btAsenda->setObjectName(QStringLiteral("btAsenda"));
    btLoobu = new QPushButton(_("Loobu"), this);
    btLoobu->setObjectName(QStringLiteral("btLoobu"));
    // Enter cancels by default, so a stray key press does not confirm the deletion.
    btLoobu->setDefault(true);
    for (QPushButton* b : {btOtsiAsendusAllkonto, btOtsiLeping, btAsenda, btLoobu})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    zq::ui::connectGuarded(btOtsiAsendusAllkonto, &QPushButton::clicked, this,
                           &TfmAllkontoKustutamine::btOtsiAsendusAllkontoClick);
    zq::ui::connectGuarded(btOtsiLeping, &QPushButton::clicked, this,
                           &TfmAllkontoKustutamine::btOtsiLepingClick);
    // Just closes the dialog as accepted, with or without a replacement; the button's text tells
    // the user which of the two it is.
    connect(btAsenda, &QPushButton::clicked, this, &QDialog::accept);
    connect(btLoobu, &QPushButton::clicked, this, &QDialog::reject);
    // Needs the labels and buttons to exist, and sets the contract number to -1, so the 0 has to
    // be stored after it. The 0 lasts until the first reset or contract search.
    resetReplacement();
    AsendavLepingId = 0; // no choice made yet
}

// Ties the two labels of the sub-account being deleted to fields of the source; until this is
// called they stay empty.
void TfmAllkontoKustutamine::bindDeleted(zq::db::DataSource* source, const QString& nrField,
                                         const QString& nameField) {
    m_controls.bind(dblAllkontoNr, source, nrField);
    m_controls.bind(dblAllkontoNimi, source, nameField);
}

namespace {

// The pickers of the deletion dialog over the lookup broker.
class TOtsijaAllkontoKustutamisePickers : public TAllkontoKustutamisePickers {
public:
    explicit TOtsijaAllkontoKustutamisePickers(zq::lookup::TdmOtsija& broker)
        : m_broker(broker) {}

    // The broker writes the name back into the request, so it is read after the lookup, and just
    // when an id came back.
    QString PickLeping(const QString& typed, zq::db::Transaction* tr, QString& name) override {
        zq::ui::LookupRequest request;
        request.kind = 6;
        request.searchText = typed;
        request.transaction = tr;
        request.forceList = true;
        const QString id = m_broker.LookupByKind(request);
        name = id.isEmpty() ? QString() : request.name;
        return id;
    }

    // Fills partId and name even when no number comes back, so the caller has to test the number
    // first. A partner id that is empty or no number becomes 0.
    QString PickPartnerFinAllkonto(const QString& typed, zq::db::Transaction* tr, const QString& kontoNr,
                                   int& partId, QString& name) override {
        zq::lookup::TdmOtsija::TPartnerPickArgs args;
        args.text = typed;
        args.transaction = tr;
        args.kontoNr = kontoNr;
        args.replacement = true;
        zq::lookup::TdmOtsija::TPartnerPickResult picked;
        const QString nr = m_broker.PickPartnerFinAllkonto(args, picked);
        partId = picked.partId.toInt();
        name = picked.nimi;
        return nr;
    }

private:
    // Not owned; the broker must outlive the dialog that uses these pickers.
    zq::lookup::TdmOtsija& m_broker;
};

} // namespace

TfmAllkontoKustutamine::~TfmAllkontoKustutamine() = default;

// Takes the place of any pickers given to the constructor. The dialog owns the adapter made here,
// and a second call replaces it together with the pointer to it.
void TfmAllkontoKustutamine::UseBroker(zq::lookup::TdmOtsija& broker) {
    m_brokerPickers = std::make_unique<TOtsijaAllkontoKustutamisePickers>(broker);
    m_pickers = m_brokerPickers.get();
}

zq::db::Transaction* TfmAllkontoKustutamine::listTransaction() const {
    return m_openingList ? m_openingList->GetTransaction() : nullptr;
}

// Forgets the contract along with the sub-account, since a contract can be searched for only
// beside a replacement. The number becomes -1 rather than 0 because 0 is accepted as a sub-account
// number.
void TfmAllkontoKustutamine::resetReplacement() {
    lblAsendavNr->clear();
    lblAsendavNimi->setText(_("Määramata"));
    AsendavAllkontoNr = -1;
    AsendavAllkontoNimi.clear();
    AsendavPartId = 0;
    AsendavLepingId = -1;
    AsendavLepinguNimi.clear();
    lblLepingId->clear();
    lblLepinguNimi->setText(_("Määramata"));
    btOtsiLeping->setEnabled(false);
    btAsenda->setText(_("Kustuta"));
}

// Leaves the partner and the contract as they are: the partner is set by the caller, and a
// contract chosen earlier stays with the new replacement.
void TfmAllkontoKustutamine::replacementChosen(const QString& key, const QString& name) {
    lblAsendavNr->setText(key);
    lblAsendavNimi->setText(name);
    AsendavAllkontoNr = key.toInt();
    AsendavAllkontoNimi = name;
    btOtsiLeping->setEnabled(true);
    btAsenda->setText(_("Asenda"));
}

// Leaving either search without a choice also undoes the replacement chosen before, and the
// confirming button reads as a plain deletion again.
void TfmAllkontoKustutamine::btOtsiAsendusAllkontoClick() {
    if (m_partnerMode) {
        int partId = 0;
        QString name;
        const QString nr = m_pickers ? m_pickers->PickPartnerFinAllkonto(
                                           lblAsendavNr->text(), listTransaction(), m_kontoNr, partId, name)
                                     : QString();
        if (nr.trimmed().isEmpty()) {
            resetReplacement();
            return;
        }
        replacementChosen(nr.trimmed(), name);
        // Stored after replacementChosen, which does not know the partner. Outside partner mode it
        // stays 0.
        AsendavPartId = partId;
        return;
    }
    TfmAllkontoAsendamiseksList chooser(m_services, this, listTransaction(), false, m_kontoNr, m_kontoNimi,
                                        1);
    // Has to run before the window is shown, as the second step of building it.
    chooser.AfterConstruction();
    // Being accepted is not enough: a negative number means that no sub-account was picked.
    if (chooser.exec() == QDialog::Accepted && chooser.ResultAllkontoNr >= 0)
        replacementChosen(chooser.ResultKey, chooser.ResultName);
    else
        resetReplacement();
}

// Without a choice the contract becomes -1, which differs from the 0 of a dialog where nothing was
// searched; the replacement sub-account is kept.
void TfmAllkontoKustutamine::btOtsiLepingClick() {
    QString name;
    const QString id =
        m_pickers ? m_pickers->PickLeping(lblLepingId->text(), listTransaction(), name).trimmed() : QString();
    if (id.isEmpty()) {
        AsendavLepingId = -1;
        AsendavLepinguNimi.clear();
        lblLepingId->clear();
        lblLepinguNimi->setText(_("Määramata"));
        return;
    }
    AsendavLepingId = id.toInt();
    AsendavLepinguNimi = name;
    lblLepingId->setText(id);
    lblLepinguNimi->setText(name);
}

} // namespace zq::registers
