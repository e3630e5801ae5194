/*
 * Gives the partner's sub-list windows their shared steps: search fields, binding a dataset to the
 * current partner, adding a row for a fixed partner and opening the contact list. The contacts
 * dataset belongs to the partner data module and is shared, so it is lent to another master only
 * while the modal list runs. Two free functions build the controls of the edit forms.
 */
#include "registers/partner_sublist.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartnerikontaktidlist.h"
#include "registers/register_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zq::registers {

// Both constructors dereference dmPartnerData, so the partner data module must exist before such a
// window is created, and must outlive it.
TfmPartnerSubList::TfmPartnerSubList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_partners(*services.dmPartnerData) {}

TfmPartnerSubList::TfmPartnerSubList(zq::ui::TWindowServices& services, QWidget* owner,
                                     zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_partners(*services.dmPartnerData) {}

QLineEdit* TfmPartnerSubList::InsertSearchEdit(int index, const QString& label, const QString& objectName,
                                               int stretch) {
    auto* row = static_cast<QHBoxLayout*>(Panel1->layout());
    row->insertWidget(index, new QLabel(label, Panel1));
    auto* edit = new QLineEdit(Panel1);
    edit->setObjectName(objectName);
    // The label takes `index` and the edit the place after it, so later widgets move by two: a
    // field put at 2 fills 2 and 3, and the next one goes in at 4.
    row->insertWidget(index + 1, edit, stretch);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { MarkSearchChanged(edit); });
    return edit;
}

void TfmPartnerSubList::BindToCurrentPartner(zq::db::QueryDataSet& ds) {
    ds.close();
    ds.setMasterSource(&m_partners.dsPartner());
}

void TfmPartnerSubList::AddRecordOfPartner(zq::db::DataSet& ds, int partnerId) {
    // If no row was inserted, going on would write PART_ID into whatever row is current.
    if (!InsertRow())
        return;
    ds.setValue(QStringLiteral("PART_ID"), partnerId);
    saveRowThroughEditForm(
        *this, [] {}, TPostCursor::Unchanged);
}

// One contact list at a time: the window's buttons follow the contacts'
// state, so they are set up again whichever way the list ends.
void TfmPartnerSubList::ShowKontaktidOf(zq::db::DataSource* master, zq::db::Transaction* trans) {
    try {
        ShowPartneriKontaktid(Services(), master, trans, this, Mode);
    } catch (...) {
        SetupEditButtons();
        throw;
    }
    SetupEditButtons();
}

void ShowPartneriKontaktid(zq::ui::TWindowServices& services, zq::db::DataSource* master,
                           zq::db::Transaction* trans, zq::ui::TfmListBaas* masterList, int mode) {
    zq::partners::TdmPartnerData& partners = *services.dmPartnerData;
    zq::db::QueryDataSet& kont = partners.quPartKont();
    kont.close();
    kont.setMasterSource(master);
    // Run on both ways out. A dataset left on `master` would go on following a source that belongs
    // to the calling window.
    auto restore = [&partners, &kont] {
        kont.close();
        kont.setMasterSource(&partners.dsPartner());
    };
    try {
        zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<TfmPartneriKontaktidList>(services), trans,
                                  true, masterList, true, true, mode);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

QLineEdit* BoundEdit(QWidget* parent, zq::db::DataControls& controls, zq::db::DataSource* source,
                     QLineEdit*& edit, const char* fieldName, EditBinding binding) {
    const QString field = QString::fromLatin1(fieldName);
    // The new edit goes into the caller's pointer as well as the return value, so a form can keep
    // it and lay it out in one call.
    edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ed") + field);
    if (binding == EditBinding::Date)
        controls.bindDate(edit, source, field);
    else
        controls.bind(edit, source, field);
    return edit;
}

QWidget* WithChooseButton(QWidget* parent, QLineEdit* edit, QPushButton*& button) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The edit may arrive with another parent; from here the box owns it together with the button.
    edit->setParent(box);
    button = new QPushButton(QStringLiteral("..."), box);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return box;
}

} // namespace zq::registers
