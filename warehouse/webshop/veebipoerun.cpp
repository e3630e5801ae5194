/*
 * Turns the current web order, or the listed ones one after another, into stock documents and
 * writes the link back to the order. StartIssueRun and btEttemaksuTeadeClick set the run's flags,
 * MakeDocument builds a document through a fresh engine, and ContinueRun moves to the next order
 * or ends the run. A document saved at once is linked straight away; a shown one leaves the run
 * waiting for LinkedFormChanged and OnDocumentWindowClosed. A document belongs to the orders
 * dataset's current row, so the cursor must stay put until the link is written.
 */
#include "warehouse/webshop/veebipoerun.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokderive.h"

namespace zq::webshop {

using zq::db::QueryDataSet;
using zq::stockdocs::TdmLDokDesktop;
using zq::util::_;
using zq::util::AppendWithSeparator;
using zq::util::getUserDialogs;

namespace {

// Kept untranslated; _() is applied at the point of use, when a dialog is built.
const QString kRunTitle = QStringLiteral("Laodokumentide koostamine");

QString text(QueryDataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toString();
}

// A null column reads as 0, so a test such as v > 0 also means that the value is there.
int number(QueryDataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toInt();
}

bool isNull(QueryDataSet& ds, const char* name) {
    return ds.fieldByName(QString::fromLatin1(name)).isNull();
}

bool askOk(const QString& question, const QString& caption) {
    zq::util::DialogQuestion q;
    q.text = question;
    q.caption = caption;
    q.icon = zq::util::MessageKind::Question;
    q.buttons = zq::util::DialogButtons::OkCancel;
    return getUserDialogs().Ask(q) == zq::util::DialogAnswer::Ok;
}

} // namespace

// The services are copied as plain pointers and the orders are held by reference: this object owns
// none of them and they must outlive it.
TVeebiPoeRun::TVeebiPoeRun(TVeebiPoeRunServices services, TdmVeebiPoeTellimused& orders,
                           TVeebiPoeRunAken* aken)
    : m_s(services)
    , m_orders(orders)
    , m_aken(aken) {}

TVeebiPoeRun::~TVeebiPoeRun() = default;

void TVeebiPoeRun::btEttemaksuTeadeClick() {
    if (m_orders.EttemLDokExists()) {
        if (askOk(_("Ettemaksuteade on juba koostatud, avame dokumendi?"), Caption) && m_aken)
            m_aken->OnOpenLDok(number(m_orders.qOrders(), "ETTEM_L_DOK_HEAD_ID"));
        return;
    }
    if (m_running || !m_orders.HasOrder())
        return;
    m_running = true;
    // With m_allOrders false, makeDocument sets m_stop, so the ContinueRun call that follows ends
    // the run instead of going on to a goods issue.
    m_allOrders = m_silent = m_stop = m_aborted = false;
    m_made = 0;
    if (m_aken)
        m_aken->OnRunning(true);
    MakeDocument(TOrderDocKind::Ettemaksuteade, false);
}

void TVeebiPoeRun::StartIssueRun(bool allOrders) {
    if (m_running) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                     _("Laodokumentide koostamine on juba käimas!"), Caption);
        return;
    }
    // A single order's document is shown to the user; just the question for the whole list can
    // make a run silent.
    bool silent = false;
    if (!allOrders) {
        if (m_orders.LDokExists()) {
            if (askOk(_("Kauba väljastus on juba koostatud, avame dokumendi?"), Caption) && m_aken)
                m_aken->OnOpenLDok(number(m_orders.qOrders(), "L_DOK_HEAD_ID"));
            return;
        }
        if (!m_orders.Buttons().kaubaValjastus)
            return;
    } else {
        zq::util::DialogQuestion q;
        q.text = _("Esitame tehtud dokumendid ükshaaval kinnitamiseks?");
        q.caption = _(kRunTitle);
        q.icon = zq::util::MessageKind::Question;
        q.buttons = zq::util::DialogButtons::YesNoCancel;
        // Yes shows the documents one by one, No saves them unseen, and Cancel leaves before any
        // state of the run has changed.
        const zq::util::DialogAnswer a = getUserDialogs().Ask(q);
        if (a == zq::util::DialogAnswer::Cancel)
            return;
        silent = a == zq::util::DialogAnswer::No;
    }
    // The search below reads m_allOrders and m_issued, so both are set first. If no order
    // qualifies, the run has not started and the window has not been told of one.
    m_allOrders = allOrders;
    m_issued.clear();
    if (!findFirstToIssue())
        return;
    m_running = true;
    m_silent = silent;
    m_stop = m_aborted = false;
    m_made = 0;
    if (m_aken)
        m_aken->OnRunning(true);
    ContinueRun(true);
}

// Buttons() alone does not settle this: kaubaValjastus is also true for an order that already has
// its document, and with no current row, where the state is -1. m_issued catches an order listed
// twice, whose second row still holds the document columns read before the first was issued.
bool TVeebiPoeRun::canIssue() const {
    return m_orders.HasOrder() && m_orders.Buttons().kaubaValjastus && !m_orders.LDokExists() &&
           !m_issued.contains(number(m_orders.qOrders(), "W_ORDER_HEAD_ID"));
}

// Leaves the cursor on the order found, because makeDocument reads the current row. For a single
// order the cursor is not moved.
bool TVeebiPoeRun::findFirstToIssue() {
    if (!m_allOrders)
        return canIssue();
    QueryDataSet& o = m_orders.qOrders();
    if (!o.isActive())
        return false;
    for (o.first(); !o.eof(); o.next())
        if (canIssue())
            return true;
    return false;
}

// Goes on from the current row, so the list must not be reopened in the middle of a run; EndRun
// does that at the end.
bool TVeebiPoeRun::findNextToIssue() {
    if (!m_allOrders)
        return false;
    QueryDataSet& o = m_orders.qOrders();
    for (o.next(); !o.eof(); o.next())
        if (canIssue())
            return true;
    return false;
}

// firstStep means the cursor already stands on an order to issue, so no search is made. With
// silent orders A and B, MakeDocument for A calls back in here, the inner call just sets m_again
// and the loop moves on to B. After B nothing is found, m_stop is set and EndRun is called.
void TVeebiPoeRun::ContinueRun(bool firstStep) {
    if (!m_running)
        return;
    // A document saved at once continues the run here rather than deeper
    // in the stack: the loop takes the next order.
    if (m_inContinue) {
        m_again = true;
        return;
    }
    m_inContinue = true;
    bool first = firstStep;
    do {
        m_again = false;
        if (!m_stop && !m_aborted && !first && !findNextToIssue())
            m_stop = true;
        first = false;
        if (m_stop || m_aborted) {
            // Must be cleared on this way out too: left set, the next run's first call would do no
            // more than set m_again.
            m_inContinue = false;
            EndRun();
            return;
        }
        // A shown document makes no inner call, so m_again stays false and the loop ends with
        // m_running still true. OnDocumentWindowClosed picks the run up later.
        MakeDocument(TOrderDocKind::KaubaValjastus, m_silent);
    } while (m_again && m_running);
    m_inContinue = false;
}

void TVeebiPoeRun::EndRun() {
    if (!m_running)
        return;
    m_running = false;
    m_pendingKind = m_pendingId = 0;
    getUserDialogs().setScreenCursor(zq::util::CursorShape::Default);
    if (m_aken)
        m_aken->OnRunning(false);
    // A document's number and state are joined columns that writing the link does not fill, so the
    // list is read again once something was made.
    if (m_made > 0) {
        if (m_allOrders)
            m_orders.Reopen();
        else
            m_orders.RefreshCurrent();
    }
}

// When nothing is shown, whether the document was saved or failed, this moves the run on; a shown
// document holds it. Outside a run it makes the document and no more.
int TVeebiPoeRun::MakeDocument(TOrderDocKind kind, bool silent) {
    QString viitenr;
    bool shown = false;
    const int id = makeDocument(kind, silent, viitenr, shown);
    if (m_running && !shown)
        ContinueRun(false);
    getUserDialogs().setScreenCursor(zq::util::CursorShape::Default);
    return id;
}

int TVeebiPoeRun::makeDocument(TOrderDocKind kind, bool silent, QString& viitenr, bool& shown) {
    QueryDataSet& o = m_orders.qOrders();
    std::unique_ptr<TdmLDokDesktop> engine;
    int id = 0;
    bool completed = false;
    if (silent)
        getUserDialogs().setScreenCursor(zq::util::CursorShape::HourGlass);
    try {
        const bool ettem = kind == TOrderDocKind::Ettemaksuteade;
        const TVeebiTehLiik teh =
            ChooseVeebiTehLiik(o.value(QStringLiteral("REA_HINNAD_KMGA")),
                               text(o, ettem ? "ETTEM_TEH_LIIK_KOOD" : "TEH_LIIK_KOOD"),
                               text(o, ettem ? "ETTEM_TEH_LIIK_KOOD_KM" : "TEH_LIIK_KOOD_KM"));
        if (teh.kood.isEmpty())
            throw zq::util::EZQError(_("Tehinguliik määramata"));
        // dm and otsija are dereferenced on the next line, so a missing service becomes an error
        // message first. ladu is passed on untested.
        if (!m_s.dm || !m_s.otsija || !m_s.sets)
            throw zq::util::EZQError(_("Laodokumenti ei saa koostada: firma pole avatud"));
        engine = std::make_unique<TdmLDokDesktop>(*m_s.dm, *m_s.otsija);
        engine->SetLaduMainData(m_s.ladu);
        engine->SetDokDescSets(m_s.sets);
        id = engine->NewDok(teh.kood, text(o, "ADDITIONAL_ID").trimmed());
        fillHead(*engine, kind, teh, viitenr);
        fillRows(*engine, teh);
        QueryDataSet& head = engine->quLDokHead();
        // fillHead has already posted the head, hence a separate edit and post for this field.
        if (ettem && !isNull(o, "ETTEMAKSU_PROTSENT")) {
            if (!head.isEditing())
                head.edit();
            head.setValue(QStringLiteral("ETTEMAKSU_PROTSENT"),
                          o.value(QStringLiteral("ETTEMAKSU_PROTSENT")));
            head.post();
        }
        id = head.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
        QStringList missing;
        bool show = !silent;
        // A silent document that fails the check is shown instead, together with what is missing.
        // If it is to be shown anyway, the check is not run and missing stays empty.
        if (silent && !engine->CheckKohustuslikud(missing))
            show = true;
        if (!show) {
            // A non-zero code is turned into an exception so that the catch below drops the
            // document.
            const int rc = engine->PostDok(zq::stockdocs::LDokAfterPost::Close);
            if (rc != 0)
                throw zq::util::EZQError(engine->ResultMessage(rc));
        } else {
            getUserDialogs().setScreenCursor(zq::util::CursorShape::Default);
            if (!m_aken)
                throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
            m_aken->OnShowDocument(engine, missing);
            shown = true;
        }
        // From here on the catch no longer cancels the document. If SetOrderDocument throws, the
        // error is reported, but the order stays in m_issued and is not issued again in this run.
        completed = true;
        ++m_made;
        if (kind == TOrderDocKind::KaubaValjastus)
            m_issued.insert(number(o, "W_ORDER_HEAD_ID"));
        if (shown) {
            // The link waits for the window's answer. LinkedFormChanged ignores events while
            // m_pendingKind is 0, so the window must report after OnShowDocument has returned.
            m_pendingKind = int(kind);
            m_pendingId = id;
        } else {
            m_orders.SetOrderDocument(int(kind), id, viitenr);
        }
    } catch (const std::exception& e) {
        // Lets MakeDocument carry the run on even when showing the document was what failed.
        shown = false;
        // Nothing of a document that failed stays.
        if (!completed && engine && engine->Editing() && id > 0) {
            // A failure to cancel is swallowed so that the user is told the first error, not this
            // one.
            try {
                engine->CancelEdit();
            } catch (const std::exception&) {
            }
        }
        if (!m_allOrders)
            m_stop = true;
        const QString message = dynamic_cast<const zq::util::EZQError*>(&e)
                                    ? static_cast<const zq::util::EZQError&>(e).message()
                                    : QString::fromUtf8(e.what());
        getUserDialogs().setScreenCursor(zq::util::CursorShape::Default);
        // With no further order to go to, the error is just told. In a list run the user may skip
        // the order; an answer other than Yes sets m_aborted, and the next ContinueRun ends the
        // run.
        if (!m_running || m_stop) {
            getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                         _("Tekkisid vead:") + QStringLiteral("\r\n") + message, Caption);
        } else {
            zq::util::DialogQuestion q;
            q.text = _("Tekkisid vead:") + QStringLiteral("\r\n") + message + QStringLiteral("\r\n\r\n") +
                     _("Jätame vahele ja jätkame?");
            q.caption = _(kRunTitle);
            q.icon = zq::util::MessageKind::Warning;
            q.buttons = zq::util::DialogButtons::YesNo;
            if (getUserDialogs().Ask(q) != zq::util::DialogAnswer::Yes)
                m_aborted = true;
        }
        return 0;
    }
    // Ends a single-order run at its next ContinueRun.
    if (!m_allOrders)
        m_stop = true;
    return id;
}

void TVeebiPoeRun::fillHead(TdmLDokDesktop& engine, TOrderDocKind kind, const TVeebiTehLiik& /*teh*/,
                            QString& viitenr) {
    QueryDataSet& o = m_orders.qOrders();
    QueryDataSet& head = engine.quLDokHead();
    const zq::ui::LDokForm* form = engine.FormDesc();
    // Without a form description this answers no for any name, so the optional fields are left
    // out.
    const auto formHas = [form](const char* name) {
        return form && form->IsGridFieldUsed(QString::fromLatin1(name), QString());
    };
    const auto set = [&head](const char* name, const QVariant& v) {
        head.setValue(QString::fromLatin1(name), v);
    };
    // A null in the order leaves whatever the new document already has in that field.
    const auto copyNotNull = [&](const char* name) {
        if (!isNull(o, name))
            set(name, o.value(QString::fromLatin1(name)));
    };
    if (!head.isEditing())
        head.edit();
    const QString dokNr = text(o, "DOK_NR").trimmed();
    const TVeebiNumbrid nr =
        VeebiNumbrid(int(kind), number(o, "TELL_NR_TO_ETTEM_DOK_NR"), number(o, "TELL_NR_TO_DOK_NR"),
                     text(o, "DOK_NR_PREFIKS"), number(o, "ORDER_SOURCE_TO_DOK_NR_PREFIX"),
                     text(o, "ORDER_SOURCE"), dokNr);
    if (nr.tellNrDokNr)
        set("DOK_TEG_NR", nr.dokTegNr);
    set("ALUS_TELL_TEG_NR", nr.alusTellTegNr);
    const QVariant kuup = o.value(QStringLiteral("DOK_KUUP"));
    set("DOK_KUUP", kuup);
    for (const char* date : {"DOK_KUUP_2", "DOK_KUUP_3", "MAKSUSTAMIS_KUUP"})
        if (formHas(date))
            set(date, kuup);
    set("PART_ID", o.value(QStringLiteral("PART_ID")));
    for (const char* name : {"PART_KOHT_ID", "ISIK_ID", "MAKSE_T_ID", "TARNE_T_ID", "TARNETAHTAEG", "HK_ID"})
        copyNotNull(name);
    set("VAL_KOOD", o.value(QStringLiteral("VAL_KOOD")));
    // Transport method and notes go to their own fields if the form has them, otherwise into the
    // explanation. With a method field but no notes field, the method is copied and just the notes
    // follow "Transport: ".
    bool methodCopied = false, notesCopied = false;
    if (!isNull(o, "W_TRANSPORT_METHODS_ID") && formHas("W_TRANSPORT_METHODS_ID")) {
        copyNotNull("W_TRANSPORT_METHODS_ID");
        methodCopied = true;
    }
    if (!isNull(o, "TRANSPORT_NOTES") && formHas("TRANSPORT_NOTES")) {
        copyNotNull("TRANSPORT_NOTES");
        notesCopied = true;
    }
    QString transport;
    if (!methodCopied && !isNull(o, "W_TRANSPORT_METHOD_NAME"))
        transport = text(o, "W_TRANSPORT_METHOD_NAME");
    if (!notesCopied && !isNull(o, "TRANSPORT_NOTES"))
        transport = AppendWithSeparator(transport, text(o, "TRANSPORT_NOTES"), QStringLiteral(" "));
    QString selgitus;
    // An order number that does not become the document's number is kept in the text: prefix W and
    // number 1234 start it with "Tellimus nr W1234 ".
    if (!nr.tellNrDokNr)
        selgitus = _("Tellimus nr ") + nr.allikaPrefiks + dokNr + QStringLiteral(" ");
    if (!isNull(o, "SELGITUS"))
        selgitus = AppendWithSeparator(selgitus, text(o, "SELGITUS"), QStringLiteral(". "));
    if (!transport.isEmpty())
        selgitus = AppendWithSeparator(selgitus, _("Transport: ") + transport, QStringLiteral(". "));
    set("SELGITUS", selgitus);
    // The order's reference number wins over the document's. Without one, the new document's
    // number goes back through viitenr, and for a document saved at once SetOrderDocument stores
    // it in the order.
    const QString additional = text(o, "ADDITIONAL_ID").trimmed();
    if (additional.isEmpty()) {
        viitenr = head.value(QStringLiteral("VIITENUMBER")).toString().trimmed();
    } else {
        set("VIITENUMBER", additional);
        viitenr = additional;
    }
    // Takes the payment the cursor stands on; the rows are not walked, so an order with several
    // payments passes on the details of one.
    QueryDataSet& p = m_orders.qPayments();
    if (p.isActive() && !p.isEmpty()) {
        const QString e2e = text(p, "END_TO_END_ID").trimmed();
        if (!e2e.isEmpty())
            set("END_TO_END_ID", e2e);
        const QString descr =
            VeebiMakseSelgitus(text(p, "PAYMENT_DESCR"), text(p, "PAYMENT_DESCR_TEMPLATE"), dokNr);
        if (!descr.isEmpty())
            set("PAYMENT_DESCR", descr);
        if (!isNull(p, "PANK_ID"))
            set("PANK_ID", p.value(QStringLiteral("PANK_ID")));
    }
    for (const char* ladu : {"LAHTE_LADU", "SIHT_LADU"})
        zq::stockdocs::CopyDokFieldValue(o.fieldByName(QString::fromLatin1(ladu)),
                                         head.fieldByName(QString::fromLatin1(ladu)), form, QString(), false);
    head.post();
}

// Null item values are not written, so the appended row keeps its own.
void TVeebiPoeRun::fillRows(TdmLDokDesktop& engine, const TVeebiTehLiik& teh) {
    QueryDataSet& o = m_orders.qOrders();
    QueryDataSet& items = m_orders.qItems();
    QueryDataSet& rows = engine.quLDokRead();
    const zq::ui::LDokForm* form = engine.FormDesc();
    for (items.first(); !items.eof(); items.next()) {
        rows.append();
        const auto copy = [&](const char* from, const char* to) {
            if (!isNull(items, from))
                rows.setValue(QString::fromLatin1(to), items.value(QString::fromLatin1(from)));
        };
        // A row's store is written when it differs from the order's and the form has that column
        // in its rows. With store 3 on the order, a row with 3 is left alone and a row with 5 gets
        // 5.
        for (const char* ladu : {"LAHTE_LADU", "SIHT_LADU"}) {
            const int v = number(items, ladu);
            if (v > 0 && v != number(o, ladu) && form &&
                form->IsGridFieldUsed(QString::fromLatin1(ladu), QStringLiteral("L_DOK_READ")))
                rows.setValue(QString::fromLatin1(ladu), v);
        }
        for (const char* same : {"ART_ID", "LISASTR", "YHIK", "KM_ID", "KOGUS"})
            copy(same, same);
        // With hinnaLiikTeada set, prices without and with VAT are both copied. Otherwise HIND
        // alone is used and hinnadKmga tells which it is: 12.00 goes to HIND_VAL_KM when set, else
        // to HIND_VAL.
        if (teh.hinnaLiikTeada) {
            copy("HIND", "HIND_VAL");
            copy("HIND_KM", "HIND_VAL_KM");
            copy("KOKKU", "KOKKU_VAL");
            copy("KOKKU_KM", "KOKKU_VAL_KM");
        } else if (teh.hinnadKmga) {
            copy("HIND", "HIND_VAL_KM");
            copy("KOKKU", "KOKKU_VAL_KM");
        } else {
            copy("HIND", "HIND_VAL");
            copy("KOKKU", "KOKKU_VAL");
        }
        copy("SOODUSTUS", "SOODUSTUS");
        copy("KOKKU_SOOD", "KOKKU_SOOD_VAL");
        copy("KOKKU_SOOD_KM", "KOKKU_SOOD_VAL_KM");
        copy("KM_MAKSUST", "KM_MAKSUST_VAL");
        copy("REA_NR", "REA_NR");
        copy("PROJEKT_ID", "RIDA_PROJEKT_ID");
        copy("LEPING_ID", "RIDA_LEPING_ID");
        for (const char* kl : {"OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3"})
            copy(kl, kl);
        rows.post();
    }
}

void TVeebiPoeRun::LinkedFormChanged(int docId, const QString& viitenumber, int event) {
    if (m_pendingKind == 0)
        return;
    const int kind = m_pendingKind, pending = m_pendingId;
    // Cleared before anything else, so a repeated event finds 0 and does not link the document
    // twice.
    m_pendingKind = m_pendingId = 0;
    if (event == 2) {
        // The link is written before EndRun rereads the list, so the new number shows up in it. A
        // save reported for another id links nothing.
        if (docId == pending)
            m_orders.SetOrderDocument(kind, pending, viitenumber.trimmed());
        if (m_running && !m_allOrders)
            EndRun();
    } else if (event == 4) {
        if (m_running && !m_allOrders)
            EndRun();
    }
}

// A single-order run has usually been ended by LinkedFormChanged, and this returns at once. In a
// list run a saved document leads straight to the next order, while an unsaved one asks whether to
// break off; after Yes, m_running is false and the run does not continue.
void TVeebiPoeRun::OnDocumentWindowClosed(bool saved) {
    if (!m_running)
        return;
    if (m_allOrders && !saved) {
        zq::util::DialogQuestion q;
        q.text = _("Kas soovite laodokumentide koostamist katkestada ?");
        q.caption = _("Kinnita");
        q.icon = zq::util::MessageKind::Question;
        q.buttons = zq::util::DialogButtons::YesNo;
        if (getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes)
            EndRun();
    }
    if (m_running)
        ContinueRun(false);
}

} // namespace zq::webshop
