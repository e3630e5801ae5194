// The open company's document types on the main window: read when the
// company opens (and again when a description changes), handed to the
// modules and menus that use them, dropped when the company goes; and the
// LDOK command, which opens a stock document by its number.
#include "warehouse/shell/fmmainladu.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "registers/ldok_register_search.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/main_client_area.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/aruanded_commands.h"
#include "warehouse/shell/dokumendid_commands.h"
#include "warehouse/shell/inventuurid_commands.h"
#include "warehouse/shell/kassad_commands.h"
#include "warehouse/shell/kassadokument_commands.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/stockdocs/ldokekiridoktypes.h"

#include <QMdiSubWindow>

using namespace zq::util;

namespace zq::warehouse {

namespace {

// "E-kirja vormi valik": the offered forms in the program's pick list, opened
// on the form the list stands on. Without a pick list the user cannot be
// asked, and the mail is not made.
class EKirjaVormiValija final : public ledger::doklog::TEKirjaVormiValija {
public:
    explicit EKirjaVormiValija(zq::lookup::TdmOtsija& otsija)
        : m_otsija(otsija) {}
    bool ValiVorm(zq::db::DataSet& forms, const QString& caption, const QString& keyField) override {
        if (!m_otsija.SimplePickList)
            return false;
        zq::lookup::TSimplePickRequest request;
        request.dataSet = &forms;
        request.caption = caption;
        request.keyField = keyField;
        request.nameField = QStringLiteral("E_KIRJA_VORM_NIMI");
        request.locateValue = forms.value(keyField).toString();
        request.doLocate = true;
        QString key, name;
        if (!m_otsija.SimplePickList(request, key, name))
            return false;
        return forms.locate(keyField, key.toInt());
    }

private:
    zq::lookup::TdmOtsija& m_otsija;
};

// A transaction type's description in the set of its class, the code
// compared exactly.
template <class TSet>
std::optional<ledger::TdmLaduMainData::TTehLiikDesc> findTehLiikDesc(const TSet& set,
                                                                     const QString& tehLiikKood) {
    for (int i = 0; i < set.Count(); ++i) {
        const auto& desc = set.at(i);
        if (desc.tehLiikKood == tehLiikKood)
            return ledger::TdmLaduMainData::TTehLiikDesc{desc.dokTyypKood, desc.intrastat,
                                                         desc.istatTehLiikKood};
    }
    return std::nullopt;
}

ledger::TdmLaduMainData::TTehLiikDescLookup tehLiikDescLookup(zq::posting::TDokDescSets& sets) {
    return [&sets](const QString& tehLiikKood,
                   int dokKlass) -> std::optional<ledger::TdmLaduMainData::TTehLiikDesc> {
        if (dokKlass == 2)
            return findTehLiikDesc(sets.stockSet(), tehLiikKood);
        if (dokKlass == 1)
            return findTehLiikDesc(sets.cashSet(), tehLiikKood);
        return std::nullopt;
    };
}

} // namespace

void TfmMainLadu::ReleaseCompany() {
    for (QMdiSubWindow* sub : m_clientArea->subWindowList())
        delete sub;
    m_dokumendid->releaseEArveImp();
    m_kassadokumendid->releaseRDok();
    m_laodokumendid->releaseLDokSearch();
    m_inventuurid->releaseInventuurid();
    // The to-do list goes before its module.
    m_kassad->releaseTodoList();
    m_todoData.reset();
    if (m_ladu)
        m_ladu->TehLiikDescLookup = nullptr;
    if (m_dokKirjad)
        m_dokKirjad->SetEKiriDokTypes(nullptr);
    m_eKiriDokTypes.reset();
    m_dokTypes.reset();
}

void TfmMainLadu::refreshDokTypes() {
    if (m_dokTypes)
        RebuildDokTypes(true);
}

void TfmMainLadu::RebuildDokTypes(bool keepLoaded) {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isFirmaOpen())
        return;
    if (!m_dokTypes)
        m_dokTypes = std::make_unique<zq::posting::TDokDescSets>(dm->GetKeskbaas(), dm->GetFirmaBaas());
    m_dokTypes->LoadDokTypes(keepLoaded);
    if (m_ladu) {
        m_ladu->TehLiikDescLookup = tehLiikDescLookup(*m_dokTypes);
        m_inventuurid->installInventuurisTeade();
    }
    if (m_dokKirjad) {
        if (!m_eKiriDokTypes)
            m_eKiriDokTypes = std::make_unique<zq::stockdocs::TLDokEKiriDokTypes>(*m_dokTypes);
        m_dokKirjad->SetEKiriDokTypes(m_eKiriDokTypes.get());
        if (!m_eKirjaVormiValija && m_otsija)
            m_eKirjaVormiValija = std::make_unique<EKirjaVormiValija>(*m_otsija);
        m_dokKirjad->SetEKirjaVormiValija(m_eKirjaVormiValija.get());
    }
    m_laodokumendid->fillNewLDokMenu();
    m_kassadokumendid->fillNewRDokMenu();
    m_aruanded->updateIntrastatMenu(menuBar());
}

// LDOK?DOK_NR=n&DOK_TYYP=code: the newest version of the document in its
// window. A missing or zero number or an empty type does nothing in a
// window; in command mode (no one to answer a dialog) it is the result -5
// with its reason, as a document that is not there is, so that a scheduled
// caller never takes a refused command for one that was done.
void TfmMainLadu::runLDok(const QStringList& params) {
    QString nrText, tyyp;
    for (const QString& line : params) {
        if (line.startsWith(QLatin1String("DOK_NR=")))
            nrText = line.mid(7);
        else if (line.startsWith(QLatin1String("DOK_TYYP=")))
            tyyp = line.mid(9);
    }
    const auto refuse = [this](const QString& text) {
        if (IsCommandMode && CmdHandler)
            CmdHandler->SetResult(-5, text);
        else
            getUserDialogs().ShowMessage(MessageKind::Information, text, QString());
    };
    bool ok = false;
    const int dokNr = nrText.trimmed().toInt(&ok);
    tyyp = tyyp.trimmed();
    if (!ok || dokNr <= 0 || tyyp.isEmpty()) {
        if (IsCommandMode && CmdHandler)
            refuse(tyyp.isEmpty() ? _("Dokumendi tüüp puudub")
                                  : _("Vigane dokumendi number: '%1'").arg(nrText.left(20)));
        return;
    }
    if (!m_otsija)
        return;
    // A type code is at most ten characters: a longer one names no document
    // (and would not fit the statement's parameter).
    constexpr int kTypeCodeLength = 10;
    const int headId = tyyp.size() > kTypeCodeLength ? 0 : m_otsija->FindLDokByNr(dokNr, tyyp);
    if (headId <= 0) {
        refuse(QStringLiteral("Ei leia dokumenti ") + tyyp.left(kTypeCodeLength) + QStringLiteral(" nr.") +
               QString::number(dokNr));
        return;
    }
    if (!IsCommandMode)
        BringToFront();
    m_laodokumendid->OpenLDok(headId);
}

} // namespace zq::warehouse
