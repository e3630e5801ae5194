/*
 * Declares two pairs of windows that hang off a partner: relations to the own company and notes,
 * each pair a list and a form for one record. Both lists build on TfmPartnerSubList, give their
 * own select text and result, and hand out their edit form through GetEditFormClass. The edit
 * forms work on a dataset passed in by the caller and keep a reference to the partner data module.
 */
#pragma once

#include "registers/partner_sublist.h"
#include "ui/framework/fmdataeditform.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace zq::db {
class DataControls;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// "Oma firmaga seotud partnerid": the partners related to the own company,
// searched by the partner's name and the kind of relation.
class TfmSeotudPartnList : public TfmPartnerSubList {
    Q_OBJECT
public:
    TfmSeotudPartnList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmSeotudPartnList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                       bool browse, int mode);
    ~TfmSeotudPartnList() override;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    // Returns a factory, not a window, so the list stays free of the form's constructor arguments.
    zq::ui::TFormClass GetEditFormClass() override;

private:
    QLineEdit* edPartnerNimi = nullptr;
    QLineEdit* edSeotuseLiik = nullptr;
    QPushButton* btSeotuseLiik = nullptr;

    void build();
};

// "Partneri seotus oma firmaga": one relation.
class TfmSeotudPartnEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmSeotudPartnEdit(QWidget* owner, zq::partners::TdmPartnerData& partners, zq::db::DataSet* dataSet);
    // Must be defined where DataControls is a complete type: here it is only forward-declared, and
    // the unique_ptr needs the full type to delete it.
    ~TfmSeotudPartnEdit() override;

private:
    QLineEdit* edPART_ID = nullptr;
    QPushButton* btPartner = nullptr;
    QLineEdit* edPART_NIMI = nullptr;
    QLineEdit* edSEOTUSELIIK_ID = nullptr;
    QPushButton* btSeotuseLiik = nullptr;
    QLineEdit* edSEOTUSELIIK_NIMI = nullptr;
    QLineEdit* edSEOTUD_ALATES = nullptr;
    QLineEdit* edSEOTUD_KUNI = nullptr;
    QLineEdit* edOSALUSE_MAAR = nullptr;
    QLineEdit* edTEGEVUSALA = nullptr;

    // Held by reference and not owned, so the module has to outlive the form.
    zq::partners::TdmPartnerData& m_partners;
    std::unique_ptr<zq::db::DataControls> m_controls;
};

// "Märkused": the notes of the current partner.
class TfmPartnerNotesList : public TfmPartnerSubList {
    Q_OBJECT
public:
    TfmPartnerNotesList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartnerNotesList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                        bool browse, int mode);
    ~TfmPartnerNotesList() override;

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;

private:
    void build();
};

// "Märkus": one note; Enter in the text does not break the line.
class TfmPartnerNoteEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPartnerNoteEdit(QWidget* owner, zq::partners::TdmPartnerData& partners, zq::db::DataSet* dataSet);
    ~TfmPartnerNoteEdit() override;

protected:
    // In Qt a true result stops the event, so it should be given only for the key press being
    // suppressed; other events need false or the base's answer to reach the widget.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edKUUPAEV = nullptr;
    QLineEdit* edAGENT_NIMI = nullptr;
    QPushButton* btAgent = nullptr;
    QPlainTextEdit* mmNOTE_TEXT = nullptr;

    zq::partners::TdmPartnerData& m_partners;
    std::unique_ptr<zq::db::DataControls> m_controls;
};

} // namespace zq::registers
