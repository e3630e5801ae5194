// The making of stock documents from the rows of EDI_IMP, one row or all of
// them: each row's e-document is read into a new document of a fresh
// engine, which is then confirmed at once or shown in a window for the user
// to check; the row is linked to its confirmed document.
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "warehouse/edoc/dmedocimpotsija.h"
#include "warehouse/edoc/dmtelemaimp.h"
#include "warehouse/edoc/telemaxml2laodok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

namespace zq::edoc {

using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace {

const QString kKoostamine = QStringLiteral("Laodokumentide koostamine");

int intOf(zq::db::DataSet& ds, const char* field) {
    return ds.value(QLatin1String(field)).toInt();
}

DialogAnswer ask(const QString& text, const QString& caption, DialogButtons buttons, MessageKind icon,
                 DialogAnswer defaultAnswer) {
    zq::util::DialogQuestion q;
    q.text = text;
    q.caption = caption;
    q.buttons = buttons;
    q.icon = icon;
    q.defaultAnswer = defaultAnswer;
    return getUserDialogs().Ask(q);
}

} // namespace

// A row is made while its stock document exists in a version that is not
// deleted (state 2).
bool TdmTelemaImp::OnLaoDokTehtud(zq::db::DataSet& list) {
    const QVariant state = list.value(QStringLiteral("L_DOK_STATE"));
    return intOf(list, "L_DOK_HEAD_ID") != 0 && !state.isNull() && state.toInt() != 2;
}

bool TdmTelemaImp::ValmistaRida(zq::db::DataSet& list) {
    if (intOf(list, "TEE_DOK_KANNE") < 1 || OnLaoDokTehtud(list))
        return false;
    if (m_batch.window) {
        auto text = [&list](const char* f) { return list.fieldByName(QLatin1String(f)).displayText(); };
        m_batch.window->NaitaAlusdokumenti(
            QStringLiteral(" Alusdokument (") + text("DOC_TYPE") + QStringLiteral("): ") +
            text("DOCUMENT_NAME") + QStringLiteral(" nr ") + text("DOCUMENT_NUMBER") + QStringLiteral(", ") +
            text("DOCUMENT_DATE") + QStringLiteral(", ") + text("PARTNER_NAME"));
    }
    return true;
}

bool TdmTelemaImp::LeiaEsimene(zq::db::DataSet& list, bool allRows) {
    if (!list.isActive() || list.isEmpty())
        return false;
    if (!allRows)
        return ValmistaRida(list);
    for (list.first(); !list.eof(); list.next())
        if (ValmistaRida(list))
            return true;
    return false;
}

bool TdmTelemaImp::LeiaJargmine(zq::db::DataSet& list) {
    for (list.next(); !list.eof(); list.next())
        if (ValmistaRida(list))
            return true;
    return false;
}

void TdmTelemaImp::AlustaKoostamist(bool allRows, zq::db::QueryDataSet& list, TTelemaImpAken* window) {
    if (m_batch.busy) {
        getUserDialogs().Info(_("Laodokumentide koostamine on juba käimas!"));
        return;
    }
    m_batch.allRows = allRows;
    if (!allRows && list.isActive() && !list.isEmpty() && OnLaoDokTehtud(list)) {
        getUserDialogs().Info(_("Laodokument on juba tehtud"));
        return;
    }
    m_batch.saveDirectly = false;
    if (allRows) {
        const DialogAnswer a = ask(_("Esitame tehtud dokumendid ükshaaval kinnitamiseks?"), kKoostamine,
                                   DialogButtons::YesNoCancel, MessageKind::Question, DialogAnswer::Yes);
        if (a == DialogAnswer::Cancel)
            return;
        m_batch.saveDirectly = a == DialogAnswer::No;
    }
    m_batch.list = &list;
    m_batch.window = window;
    if (!LeiaEsimene(list, allRows))
        return;
    m_batch.busy = true;
    m_batch.made = 0;
    m_batch.done = false;
    m_batch.stop = false;
    if (window)
        window->KoostamineKaib(true, m_batch.saveDirectly);
    JargmineDokument(true);
}

void TdmTelemaImp::JargmineDokument(bool first) {
    // Rows confirmed at once follow each other here without returning to
    // the event loop; a row shown in a window returns and waits.
    while (m_batch.busy) {
        if (!m_batch.done && !m_batch.stop && !first && !LeiaJargmine(*m_batch.list))
            m_batch.done = true;
        if (m_batch.done || m_batch.stop) {
            LopetaKoostamine();
            return;
        }
        first = false;
        const bool shown = KoostaLaoDokument(*m_batch.list, m_batch.saveDirectly) && m_batch.awaited != 0;
        if (shown)
            return;
    }
}

void TdmTelemaImp::rowError(zq::db::DataSet& list, const QString& text) {
    list.edit();
    list.setValue(QStringLiteral("ERR_TEXT"), text);
    list.post();
}

bool TdmTelemaImp::KoostaLaoDokument(zq::db::QueryDataSet& list, bool saveDirectly) {
    if (!m_dmEDocImpOtsija) {
        m_dmEDocImpOtsija = std::make_unique<TdmEDocImpOtsija>();
        zq::db::Transaction& tr = trImport();
        m_dmEDocImpOtsija->SetDatabase(tr.database(), &tr);
        m_reader = std::make_unique<TTelemaXML2LaoDok>(*m_dmEDocImpOtsija);
    }
    m_batch.warnings = QStringList();
    QStringList errors;
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine;
    bool failed = false, saved = false, shown = false;
    QString failure;
    try {
        if (m_services.firma)
            engine = m_services.firma->newEngine();
        if (!engine)
            throw zq::util::EZQError(_("Laodokumendi moodul puudub: dokumenti ei saa koostada"));
        if (!m_reader->Convert(list.value(QStringLiteral("DOCUMENT_XML")).toByteArray(), &errors, *engine,
                               &*m_batch.warnings))
            throw zq::util::EZQError(errors.join(u'\n'));
        bool inWindow = !saveDirectly;
        if (!m_batch.warnings->isEmpty()) {
            const QString warnings = m_batch.warnings->join(u'\n');
            if (ask(_("Hoiatused:") + u'\n' + warnings + u'\r' +
                        _("Kas soovite sellegipoolest laodokumenti koostada?"),
                    _("Laodokumendi koostamine"), DialogButtons::YesNo, MessageKind::Warning,
                    DialogAnswer::No) != DialogAnswer::Yes) {
                rowError(list, _("Hoiatused: ") + warnings);
                failed = true;
            } else {
                inWindow = true;
            }
        }
        if (!failed) {
            const int headId = engine->quLDokHead().value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
            QStringList missing;
            if (!inWindow && !engine->CheckKohustuslikud(missing))
                inWindow = true;
            if (!inWindow) {
                if (const int r = engine->PostDok(); r != 0)
                    throw zq::util::EZQError(engine->ResultMessage(r));
                saved = true;
            } else {
                if (!m_batch.window)
                    throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
                // The window shows what is stored in the engine's head, not
                // a pending edit of it.
                if (engine->quLDokHead().state() != zq::db::DataSetState::Browse)
                    engine->quLDokHead().post();
                m_batch.window->AvaDokumendiAken(std::move(engine), missing);
                shown = true;
            }
            SeoLaoDokument(list, headId, saved);
        }
    } catch (const zq::util::EZQError& e) {
        failed = true;
        failure = e.message();
    }
    // An unfinished document is abandoned; one shown in a window is the
    // window's.
    if (failed && engine && engine->Editing() && engine->GetOpenHeadId() > 0)
        engine->CancelEdit();
    engine.reset();
    if (failed || saveDirectly)
        m_batch.warnings.reset();
    if (!m_batch.allRows)
        m_batch.done = true;
    if (!failure.isEmpty()) {
        rowError(list, failure);
        const QString text = _("Tekkisid vead:") + u'\n' + failure;
        if (!m_batch.busy || m_batch.done)
            getUserDialogs().Error(text);
        else if (ask(text + QStringLiteral("\n\n") + _("Jätame vahele ja jätkame?"), kKoostamine,
                     DialogButtons::YesNo, MessageKind::Warning, DialogAnswer::Yes) != DialogAnswer::Yes)
            m_batch.stop = true;
    }
    return saved || shown;
}

void TdmTelemaImp::SeoLaoDokument(zq::db::DataSet& list, int headId, bool saved) {
    if (!saved) {
        m_batch.awaited = headId;
        return;
    }
    list.edit();
    list.setValue(QStringLiteral("L_DOK_HEAD_ID"), headId);
    list.setValue(QStringLiteral("ERR_TEXT"), QVariant());
    list.post();
    ++m_batch.made;
}

void TdmTelemaImp::LopetaKoostamine() {
    if (!m_batch.busy)
        return;
    if (m_batch.window)
        m_batch.window->KoostamineKaib(false, false);
    if (m_batch.made > 0 && m_batch.list) {
        if (m_batch.allRows) {
            m_batch.list->close();
            m_batch.list->open();
        } else {
            m_batch.list->refreshRecord();
        }
    }
    m_batch.busy = false;
}

bool TdmTelemaImp::OnHoiatusi(zq::db::DataSet& list) const {
    if (m_batch.warnings)
        return !m_batch.warnings->isEmpty();
    return !list.value(QStringLiteral("ERR_TEXT")).isNull();
}

QString TdmTelemaImp::HoiatusteTekst(zq::db::DataSet& list) const {
    if (m_batch.warnings)
        return _("Hoiatused:") + u'\n' + m_batch.warnings->join(u'\n');
    return list.value(QStringLiteral("ERR_TEXT")).toString();
}

bool TdmTelemaImp::LaoDokAknaSundmus(bool confirmed, int headId) {
    if (m_batch.awaited == 0)
        return false;
    bool ended = false;
    if (confirmed && headId == m_batch.awaited && m_batch.list) {
        SeoLaoDokument(*m_batch.list, headId, true);
        if (m_batch.busy && !m_batch.allRows) {
            LopetaKoostamine();
            ended = true;
        }
    }
    m_batch.awaited = 0;
    return ended;
}

void TdmTelemaImp::DokAkenSuletud(bool saved) {
    if (!m_batch.busy)
        return;
    m_batch.awaited = 0;
    if (m_batch.allRows && !saved &&
        ask(_("Kas soovite laodokumentide koostamist katkestada ?"), _("Kinnita"), DialogButtons::YesNo,
            MessageKind::Question, DialogAnswer::Yes) == DialogAnswer::Yes)
        LopetaKoostamine();
    if (m_batch.busy)
        JargmineDokument(false);
}

} // namespace zq::edoc
