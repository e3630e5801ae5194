#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;
class QPushButton;

namespace zq::db {
class DataControls;
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// The base of the partner's sub-list windows (contacts, related partners,
// locations, bank accounts, notes). Each lists a dataset of the warehouse
// main data module that normally follows the current partner (dsPartner);
// a window fixed to one partner id detaches the dataset from that master
// and hands it back bound to it when it closes.
class TfmPartnerSubList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
protected:
    TfmPartnerSubList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartnerSubList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                      bool browse, int mode);

    zq::partners::TdmPartnerData& Partners() const { return m_partners; }

    // A labelled search field put at `index` of the search row; typing in it
    // marks the search changed.
    QLineEdit* InsertSearchEdit(int index, const QString& label, const QString& objectName, int stretch = 0);
    // The dataset follows the current partner again (closed first).
    void BindToCurrentPartner(zq::db::QueryDataSet& ds);
    // A new row of a fixed partner: the row gets the partner's id before its
    // edit form opens; the form's answer posts or cancels it.
    void AddRecordOfPartner(zq::db::DataSet& ds, int partnerId);
    // The contact list over `master` (a location list or form), modal; the
    // contacts follow the current partner again afterwards, also on failure.
    void ShowKontaktidOf(zq::db::DataSource* master, zq::db::Transaction* trans);

    zq::partners::TdmPartnerData& m_partners;
};

// The contact list of the locations over `master`, shown modally; the
// contacts dataset follows the current partner again afterwards, also when
// the list fails.
void ShowPartneriKontaktid(zq::ui::TWindowServices& services, zq::db::DataSource* master,
                           zq::db::Transaction* trans, zq::ui::TfmListBaas* masterList, int mode);

// --- the edit forms' controls --------------------------------------------------

enum class EditBinding { Text, Date };

// A line edit named "ed<FIELD>" bound to the field of `source`.
QLineEdit* BoundEdit(QWidget* parent, zq::db::DataControls& controls, zq::db::DataSource* source,
                     QLineEdit*& edit, const char* fieldName, EditBinding binding = EditBinding::Text);
// The edit with a "..." chooser button beside it, in one box for a form row.
QWidget* WithChooseButton(QWidget* parent, QLineEdit* edit, QPushButton*& button);

} // namespace zq::registers
