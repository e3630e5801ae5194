#pragma once

#include <QDialog>

class QPushButton;

namespace zq::db {
class TEditBtn;
class Transaction;
} // namespace zq::db
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::deals {

// "Uus tehing": the partner, its location, the deal's terms and the type of
// its first document. Closes with OK only when partner, terms and type are
// chosen; the caller then makes the deal.
class TfmUusTehing : public QDialog {
    Q_OBJECT
public:
    TfmUusTehing(zq::lookup::TdmOtsija& otsija, zq::ledger::TdmLaduMainData& ladu, zq::db::Transaction& tr,
                 QWidget* owner = nullptr, int tehingTId = -1);

    int PartId = 0, PartKohtId = 0, TehingTId = 0;
    QString TehLiik;

    void btOkClick();
    // The picked partner's default terms (or the first of its kind) and the
    // terms' first starting type.
    void ChooseTerms(int partId);
    void SetTerms(int tehingTId);

private:
    void pick(zq::db::TEditBtn* edit, int kind);
    void edTehLiikBtnClick();
    static int held(const zq::db::TEditBtn* edit);

    zq::db::TEditBtn *edPartner = nullptr, *edPartKoht = nullptr, *edTehingT = nullptr, *edTehLiik = nullptr;
    QPushButton *btOk = nullptr, *btCancel = nullptr;
    zq::lookup::TdmOtsija& m_otsija;
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::db::Transaction& m_tr;
};

} // namespace zq::deals
