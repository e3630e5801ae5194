/*
 * Keeps the descriptions of one document class in memory and reads their heavy parts (screen form,
 * posting description, print forms) only when they are first asked for. Load turns each query row
 * into a description or, when incremental, updates the held one with the same key. A part comes
 * from another description of the set that already holds the same id and source, otherwise from
 * the supplier. Stale marks drive the incremental load: everything is marked, the rows read clear
 * their marks, and what is still marked at the end is dropped. Each part's time stamp lets a
 * refresh take only newer content.
 */
#include "posting/docdesc/docdescset.h"

#include "core/util/dyn_mas.h"

#include <QBuffer>

namespace zq::posting {

namespace {

// Stored codes and the search key in Load both pass through here; trimming only one of them would
// keep an incremental load from finding the held description. A null column gives an empty text.
QString trimmedText(zq::db::Query& row, const char* name) {
    return row.value(QLatin1String(name)).toString().trimmed();
}
// Null or non-numeric content gives 0, which reads as "off" for the flags and as "no form" for the
// ids.
qint32 intValue(zq::db::Query& row, const char* name) {
    return row.value(QLatin1String(name)).toInt();
}

std::unique_ptr<QIODevice> bufferOf(const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    // The data must be set before opening, since QBuffer refuses setData while it is open. The
    // buffer holds its own byte array, so the stream does not depend on the caller's.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

QByteArray readAll(QIODevice& stream) {
    // The position the stream arrives with is not relied on; without the seek, one left at its end
    // would read as empty.
    stream.seek(0);
    return stream.readAll();
}

} // namespace

template <class TForm>
FullDocDesc<TForm>::FullDocDesc(DocDescSet<TForm>& set, qint32 klass)
    : dokKlass(klass)
    , m_set(set) {}

template <class TForm>
void FullDocDesc<TForm>::LoadFromRow(
    zq::db::Query& row, const DescStreamSupplier& supplier, bool incremental,
    const std::function<void(const QString&, std::vector<TTrykiVormData>&)>& extraForms) {
    // Kept for parts read later on first use, so whatever the supplier refers to must live as long
    // as this description is used.
    m_supplier = supplier;
    stale = false;
    dokTyypKood = trimmedText(row, "DOK_TYYP_KOOD");
    tehLiikKood = trimmedText(row, "TEH_LIIK_KOOD");
    tehLiikNimi = trimmedText(row, "TEH_LIIK_NIMI");
    koondabTehLiik = trimmedText(row, "KOONDAB_TEH_LIIK");
    istatTehLiikKood = trimmedText(row, "ISTAT_TEH_LIIK_KOOD");
    menyyGrupp = trimmedText(row, "DOK_MENYYGRUPP_TIITEL");
    aktiivne = intValue(row, "TEH_LIIK_AKTIIVNE") != 0;
    konteeriKohe = intValue(row, "KONTEERI_KOHE") != 0;
    tellOpt = intValue(row, "TELL_OPT");
    intrastat = intValue(row, "ON_INTRASTAT_TEHING") > 0;

    bool screenChanged = false;
    // Only noted here: when the form itself changed, the held time says nothing about the new one,
    // so the refresh below must read it whatever its age.
    if (intValue(row, "EKR_OMA") != ekrOma || intValue(row, "EKR_VORMI_ID") != ekrVormiId) {
        ekrOma = intValue(row, "EKR_OMA");
        ekrVormiId = intValue(row, "EKR_VORMI_ID");
        screenChanged = true;
    }
    bool postingChanged = false;
    if (intValue(row, "KONT_OMA") != kontOma || intValue(row, "KONT_ID") != kontId) {
        kontOma = intValue(row, "KONT_OMA");
        kontId = intValue(row, "KONT_ID");
        postingChanged = true;
    }
    static const char* const printColumns[3][2] = {{"TRYKIVORM_OMA", "TRYKIVORM_ID"},
                                                   {"TRYKIVORM_OMA_2", "TRYKIVORM_ID_2"},
                                                   {"TRYKIVORM_OMA_3", "TRYKIVORM_ID_3"}};
    for (int i = 0; i < 3; ++i) {
        const qint32 source = intValue(row, printColumns[i][0]);
        const qint32 id = intValue(row, printColumns[i][1]);
        if (source != printForms[i].source || id != printForms[i].formId) {
            printForms[i].source = source;
            printForms[i].formId = id;
            // A changed print form is not read at once, unlike the other two parts; GetPrintForm
            // reads it when it is next wanted.
            if (incremental)
                printForms[i].loaded = false;
        }
    }
    // These flags need exactly 1, whereas aktiivne and konteeriKohe above take any non-zero value:
    // a 2 switches those on but none of these.
    invMaha = intValue(row, "INV_MAHA") == 1;
    invPeale = intValue(row, "INV_PEALE") == 1;
    kasitsiKoostatav = intValue(row, "KASITSI_KOOSTATAV") == 1;
    kasitsiMuudetav = intValue(row, "KASITSI_MUUDETAV") == 1;
    kasitsiTuletatav = intValue(row, "KASITSI_TULETATAV") == 1;
    autYlearvKeelatud = intValue(row, "AUT_YLEARV_KEELATUD") == 1;
    eKirjaVormId = intValue(row, "E_KIRJA_VORM_ID");
    typeModified = row.value(QStringLiteral("LAST_MOD")).toDateTime();

    for (auto& extra : extraPrintForms)
        extra->stale = true;
    // With a count of 0 the reader is not called, so the held extra forms keep their stale mark
    // and an incremental load drops them below.
    if (intValue(row, "LISATRYKIVORMID_ARV") > 0 && extraForms) {
        std::vector<TTrykiVormData> read;
        extraForms(tehLiikKood, read);
        for (auto& r : read) {
            // Matched by extraFormId, so a held form keeps its content when only its name changed.
            // Another form or source clears loaded, and the content is read again on next use.
            TTrykiVormData* held = incremental ? FindExtraPrintForm(r.extraFormId) : nullptr;
            if (held) {
                held->stale = false;
                if (held->formId != r.formId || held->source != r.source) {
                    held->loaded = false;
                    held->formId = r.formId;
                    held->source = r.source;
                }
                held->name = r.name;
            } else {
                auto added = std::make_unique<TTrykiVormData>();
                added->formId = r.formId;
                added->source = r.source;
                added->extraFormId = r.extraFormId;
                added->name = r.name;
                extraPrintForms.push_back(std::move(added));
            }
        }
    }
    // After a full load nothing more is read here; the parts wait for their first use.
    if (!incremental)
        return;
    // Goes backwards so that erasing an element does not shift those still to be checked. Erasing
    // also frees the content that GetPrintForm may have handed out.
    for (auto i = extraPrintForms.size(); i-- > 0;)
        if (extraPrintForms[i]->stale)
            extraPrintForms.erase(extraPrintForms.begin() + static_cast<std::ptrdiff_t>(i));
    // Only parts already in use are refreshed. An unchanged id asks for newer content only; a
    // changed one replaces the part or empties it.
    if (postingLoaded)
        LoadDesc(DescPartKind::Posting, !postingChanged);
    if (screenFormLoaded)
        LoadDesc(DescPartKind::ScreenForm, !screenChanged);
    for (auto& pf : printForms)
        if (pf.loaded)
            LoadPrintForm(pf, true);
    for (auto& extra : extraPrintForms)
        if (extra->loaded)
            LoadPrintForm(*extra, true);
}

template <class TForm>
std::unique_ptr<QIODevice> FullDocDesc<TForm>::siblingStream(DescPartKind kind, qint32 id, qint32 source,
                                                             QDateTime& stamp) const {
    for (int i = 0; i < m_set.Count(); ++i) {
        const FullDocDesc& sibling = m_set.at(i);
        // In an incremental load, descriptions whose row has not come yet are still stale; their
        // parts may be outdated and are not copied.
        if (&sibling == this || sibling.stale)
            continue;
        if (kind == DescPartKind::ScreenForm) {
            if (sibling.ekrVormiId != id || sibling.ekrOma != source || !sibling.screenFormLoaded ||
                !sibling.form)
                continue;
            // The form goes over as saved bytes, so each description has its own object and
            // changing one does not touch the other. The sibling's stamp goes with it, for later
            // comparisons.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            sibling.form->SaveToStream(buffer);
            stamp = sibling.screenFormStamp;
            return bufferOf(buffer.data());
        }
        if (sibling.kontId != id || sibling.kontOma != source || !sibling.postingLoaded || !sibling.contDesc)
            continue;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Saving stamps Modified; the sibling keeps the time it was read with.
        const QDateTime modified = sibling.contDesc->Modified;
        sibling.contDesc->SaveToStream(buffer);
        sibling.contDesc->Modified = modified;
        stamp = sibling.postingStamp;
        return bufferOf(buffer.data());
    }
    return nullptr;
}

template <class TForm> void FullDocDesc<TForm>::LoadDesc(DescPartKind kind, bool onlyIfNewer) {
    const bool screen = kind == DescPartKind::ScreenForm;
    const qint32 id = screen ? ekrVormiId : kontId;
    const qint32 source = screen ? ekrOma : kontOma;
    // Goes to the supplier as the time of the held part and is stored back only together with a
    // stream, so a refresh that brings nothing leaves the old time in place.
    QDateTime stamp = screen ? screenFormStamp : postingStamp;
    std::unique_ptr<QIODevice> stream;
    if (id > 0 && (source == 1 || source == 2)) {
        stream = siblingStream(kind, id, source, stamp);
        if (!stream && m_supplier)
            stream = m_supplier(kind, id, onlyIfNewer, &stamp, source);
        if (stream)
            stream->seek(0);
    }
    if (screen) {
        // Created even when there is nothing to read, as screenForm returns a reference to it.
        // Later loads refill the same object, so that reference stays valid.
        if (!form)
            form = std::make_unique<TForm>();
        if (stream) {
            form->LoadFromStream(*stream);
            screenFormStamp = stamp;
        } else if (!onlyIfNewer) {
            // Nothing came although the part was asked for regardless of age, so what is held
            // belongs to an earlier id and goes. With onlyIfNewer the held form stays.
            form->Clear();
            screenFormStamp = QDateTime();
        }
        screenFormLoaded = true;
        return;
    }
    if (stream) {
        // Read into a new object and swapped in only when complete, so a failing read leaves the
        // old description in place. A successful one invalidates pointers postingDesc gave out
        // before. The names and ids are set after the read, so this description's own values win
        // over those in the stream.
        auto desc = std::make_unique<zq::autopost::ContDesc>();
        desc->LoadFromStream(*stream);
        desc->Name2 = dokTyypKood;
        desc->Name3 = tehLiikKood;
        desc->KontId = kontId;
        desc->KontOma = kontOma;
        contDesc = std::move(desc);
        postingStamp = stamp;
    } else if (!onlyIfNewer) {
        contDesc.reset();
        postingStamp = QDateTime();
    }
    // Set also when nothing was found, so that the supplier is not asked again at every access.
    postingLoaded = true;
}

// A form serves whether the sibling holds it as a standard or as an extra one. The pointer leads
// into the sibling's own content, so the caller copies it at once.
template <class TForm>
const QByteArray* FullDocDesc<TForm>::siblingPrintForm(const TTrykiVormData& printForm,
                                                       QDateTime& stamp) const {
    auto serves = [&printForm](const TTrykiVormData& other) {
        return other.formId == printForm.formId && other.source == printForm.source && other.loaded &&
               other.content;
    };
    for (int i = 0; i < m_set.Count(); ++i) {
        FullDocDesc& sibling = m_set.at(i);
        if (&sibling == this || sibling.stale)
            continue;
        for (const auto& pf : sibling.printForms)
            if (serves(pf)) {
                stamp = pf.stamp;
                return pf.content.get();
            }
        for (const auto& extra : sibling.extraPrintForms)
            if (serves(*extra)) {
                stamp = extra->stamp;
                return extra->content.get();
            }
    }
    return nullptr;
}

template <class TForm> void FullDocDesc<TForm>::LoadPrintForm(TTrykiVormData& pf, bool onlyIfNewer) {
    QDateTime stamp = pf.stamp;
    // Tells "nothing came" apart from "an empty form came": the first keeps the held content on a
    // refresh, the second overwrites it.
    std::optional<QByteArray> origin;
    if (pf.hasForm()) {
        if (const QByteArray* shared = siblingPrintForm(pf, stamp))
            origin = *shared;
        else if (m_supplier) {
            if (auto stream = m_supplier(DescPartKind::PrintForm, pf.formId, onlyIfNewer, &stamp, pf.source))
                origin = readAll(*stream);
        }
    }
    if (origin) {
        if (!pf.content)
            pf.content = std::make_unique<QByteArray>();
        *pf.content = *origin;
        pf.stamp = stamp;
    } else if (!onlyIfNewer) {
        if (pf.content)
            pf.content->clear();
        pf.stamp = QDateTime();
    }
    pf.loaded = true;
}

template <class TForm> TTrykiVormData* FullDocDesc<TForm>::FindExtraPrintForm(qint32 extraFormId) {
    if (extraFormId <= 0)
        return nullptr;
    for (auto& extra : extraPrintForms)
        if (extra->extraFormId == extraFormId)
            return extra.get();
    return nullptr;
}

// An extra form's id above 0 decides alone, with no fallback. Otherwise language 2 tries the third
// form, then the second, then the first; language 1 starts at the second; any other value takes
// the first. So language 2 with only the first form filled gives the first. The result belongs to
// the description, and null means no form.
template <class TForm> const QByteArray* FullDocDesc<TForm>::GetPrintForm(int language, qint32 printFormId) {
    // A form is read on first use; an empty stream is no form.
    auto content = [this](TTrykiVormData* f) -> const QByteArray* {
        if (!f || !f->hasForm())
            return nullptr;
        if (!f->loaded)
            LoadPrintForm(*f, false);
        return f->content && !f->content->isEmpty() ? f->content.get() : nullptr;
    };
    if (printFormId > 0)
        return content(FindExtraPrintForm(printFormId));
    if (language == 2)
        if (const QByteArray* c = content(&printForms[2]))
            return c;
    if (language == 1 || language == 2)
        if (const QByteArray* c = content(&printForms[1]))
            return c;
    return content(&printForms[0]);
}

template <class TForm> TForm& FullDocDesc<TForm>::screenForm() {
    if (!screenFormLoaded)
        LoadDesc(DescPartKind::ScreenForm, false);
    return *form;
}

// Gives null when the operation has no posting description; the caller does not own the result.
template <class TForm> zq::autopost::ContDesc* FullDocDesc<TForm>::postingDesc() {
    if (!postingLoaded)
        LoadDesc(DescPartKind::Posting, false);
    return contDesc.get();
}

// --- the set --------------------------------------------------------------

template <class TForm> void DocDescSet<TForm>::clearFlags() {
    hasKoondav = hasTellimus = hasMyygiTellimus = hasOstuTellimus = hasIntrastat = false;
}

template <class TForm> void DocDescSet<TForm>::Clear() {
    m_items.clear();
    clearFlags();
}

template <class TForm>
void DocDescSet<TForm>::Load(zq::db::Query& rows, const DescStreamSupplier& supplier, bool incremental,
                             const ExtraFormReader& extraForms) {
    // Load only ever switches the summary flags on, so they must be cleared first, or a flag would
    // outlive the last description that justified it.
    if (incremental) {
        for (auto& item : m_items)
            item->stale = true;
        clearFlags();
    } else {
        Clear();
    }
    while (rows.next()) {
        FullDocDesc<TForm>* desc = nullptr;
        if (incremental)
            desc = Find({trimmedText(rows, "DOK_TYYP_KOOD"), trimmedText(rows, "TEH_LIIK_KOOD"), m_dokKlass});
        // Descriptions are held by pointer, so growing the list does not move those already handed
        // out. After a full clear each row adds a new one, even when its key repeats.
        if (!desc) {
            m_items.push_back(std::make_unique<FullDocDesc<TForm>>(*this, m_dokKlass));
            desc = m_items.back().get();
        }
        desc->LoadFromRow(rows, supplier, incremental, extraForms);
        hasKoondav = hasKoondav || !desc->koondabTehLiik.isEmpty();
        // A tellOpt of 1 sets the first order flag and 3 the second; a 2 sets neither, and so
        // leaves hasTellimus off too.
        hasMyygiTellimus = hasMyygiTellimus || desc->tellOpt == 1;
        hasOstuTellimus = hasOstuTellimus || desc->tellOpt == 3;
        hasIntrastat = hasIntrastat || desc->intrastat;
    }
    hasTellimus = hasMyygiTellimus || hasOstuTellimus;
    // Waits until all rows are read, since only then does a remaining mark mean that the row is
    // gone. Pointers to the dropped descriptions end here.
    if (incremental)
        for (auto i = m_items.size(); i-- > 0;)
            if (m_items[i]->stale)
                m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
}

// Searches in load order and returns the first match, or null for an unknown key. The set keeps
// ownership.
template <class TForm> FullDocDesc<TForm>* DocDescSet<TForm>::Find(const strDokID& key) const {
    for (const auto& item : m_items)
        if (item->key() == key)
            return item.get();
    return nullptr;
}

template <class TForm> FullDocDesc<TForm>& DocDescSet<TForm>::at(int index) const {
    // Valid indexes run from 0 to Count() - 1; a negative one has to be caught before the cast
    // below turns it into a huge unsigned number.
    if (index < 0 || index >= Count())
        zq::util::dyn_mas_detail::throwOutOfBounds(index, Count());
    return *m_items[static_cast<size_t>(index)];
}

// The template bodies are visible only in this source, so these lines create the code other
// sources link to; a further form type needs its own pair here.
template class FullDocDesc<zq::ui::LDokForm>;
template class FullDocDesc<zq::ui::RDokForm>;
template class DocDescSet<zq::ui::LDokForm>;
template class DocDescSet<zq::ui::RDokForm>;

} // namespace zq::posting
