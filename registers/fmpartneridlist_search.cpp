/*
 * Turns the register's search fields into one select text with its bound values, without touching
 * the database. The column list and joins are laid down first, shaped by the options; a copy of
 * that head becomes the statement that re-reads a single row, and then the search conditions and
 * the order are added to the list's own statement. Typed texts travel as parameters, while the
 * collation and the order are put into the text as they come. Everything hangs on the alias P1 for
 * the partner table.
 */
#include "registers/fmpartneridlist_search.h"

#include "core/db/search_select.h"

namespace zq::registers {

namespace {

// The partner columns of the register, in the order of the card's fields;
// the joined names stand after their codes.
const char* const kColumns[] = {"PART_ID",
                                "KOOD",
                                "NIMI",
                                "OMVORM",
                                "AADR",
                                "POSTAADR",
                                "TEL",
                                "TEL2",
                                "FAX",
                                "E_POST",
                                "EVREGNR",
                                "REGNR",
                                "KMREGNR",
                                "KMREG_KUUP",
                                "KMREG_KUSTUT_KUUP",
                                "DEF_HK_ID",
                                "@HK1.NIMI AS HK_NIMI",
                                "DEF_MAKSE_T_ID",
                                "DEF_TARNE_T_ID",
                                "ARVESTA_KM",
                                "HANKIJA",
                                "KLIENT",
                                "TYYP_KOOD",
                                "KOMMENT",
                                "JUHT_NIMI",
                                "JUHT_PERE",
                                "RAAMV_NIMI",
                                "RAAMV_PERE",
                                "ISIKU_TYYP",
                                "EESNIMI",
                                "PERENIMI",
                                "ISIKUKOOD",
                                "SYNNI_PAEV",
                                "SYNNI_KUU",
                                "SYNNI_AASTA",
                                "DOK_NR",
                                "DOK_VALJASTATUD",
                                "AGENT_ID",
                                "VIITENUMBER",
                                "OSTU_VIIDE",
                                "ARVE_POSTIGA",
                                "ARVE_POSTAADR",
                                "ARVE_EPOSTIGA",
                                "ARVE_EPOST",
                                "ARVE_FAKSIGA",
                                "ARVE_FAX",
                                "KASUTA_TEIST_KEELT",
                                "PREFIKS",
                                "MARGE",
                                "WWW",
                                "FULL_NAME",
                                "RIIGI_KOOD",
                                "PART_G_KOOD",
                                "PART_SUB_KOOD",
                                "@PART_GRUPP.PART_G_NIMI",
                                "@PART_ALAMGRUPP.PART_SUB_NIMI",
                                "R_TEH_PART_KOOD",
                                "VOLA_SEIS_KOOD",
                                "@VOLA_SEISUNDID.VOLA_SEIS_NIMI",
                                "DEF_SOODUSTUS",
                                "EXT_PART_ID",
                                "JAEKLIENT",
                                "MAKSE_PANGAKULUD",
                                "MAKSEBILANSI_KOOD",
                                "ARVE_EARVEGA",
                                "TELL_ETTEMAKSUTEADE",
                                "AADR_1",
                                "AADR_2",
                                "AADR_3",
                                "AADR_COUNTRY_CODE",
                                "AADR_COUNTRY",
                                "AADR_CITY",
                                "AADR_COUNTY",
                                "AADR_POSTALCODE",
                                "AADR_PARSED_OK",
                                "POSTAADR_1",
                                "POSTAADR_2",
                                "POSTAADR_COUNTRY_CODE",
                                "POSTAADR_COUNTRY",
                                "POSTAADR_CITY",
                                "POSTAADR_COUNTY",
                                "POSTAADR_POSTALCODE",
                                "POSTAADR_PARSED_OK",
                                "ARVE_POSTAADR_1",
                                "ARVE_POSTAADR_2",
                                "ARVE_POSTAADR_COUNTRY_CODE",
                                "ARVE_POSTAADR_COUNTRY",
                                "ARVE_POSTAADR_CITY",
                                "ARVE_POSTAADR_COUNTY",
                                "ARVE_POSTAADR_POSTALCODE",
                                "ARVE_POSTAADR_PARSED_OK",
                                "AMET",
                                "KM_VABASTUS_TOEND",
                                "KRED_LIM",
                                "EMTAK_KOOD",
                                "@EMTAKID.EMTAK_NIMI",
                                "PART_GLN",
                                "ANDMED_KONTROLLITUD",
                                "SUHTLUSKEEL",
                                "ISIK_DOK_KOOD",
                                "ISIK_DOK_MUU",
                                "HARID_TASE_KOOD",
                                "ISIK_TEG_ALA_ID",
                                "KLIENDI_LIIK_EP_ID",
                                "ISIK_SISSETULEK_LIIK1",
                                "ISIK_SISSETULEK_MUU1",
                                "ISIK_SISSETULEK_LIIK2",
                                "ISIK_SISSETULEK_MUU2",
                                "ISIK_SISSETULEK_LIIK3",
                                "ISIK_SISSETULEK_MUU3",
                                "ISIK_KUUSISSETULEK_ID",
                                "ISIK_SISSETULEK_1",
                                "ISIK_SISSETULEK_2",
                                "ISIK_SISSETULEK_3",
                                "MYYGITULU_AASTAS_ID",
                                "KODAKONDSUS_RIIGI_KOOD",
                                "MAKSURESIDENTSUS_RIIGI_KOOD",
                                "SYNNIRIIGI_KOOD",
                                "DOK_VALJAST_RIIGI_KOOD",
                                "YLELPEETAVATE_ARV",
                                "YHINGU_VORM_KOOD",
                                "ON_RIIKLIK_TAUST",
                                "RAHAPESU_RISKIKLASS",
                                "RISKIKLASSI_KUUPAEV",
                                "SANKTSIOONID",
                                "JARGMINE_KONTROLL",
                                "EDI_CHANNEL",
                                "EDI_TARNESKEEM",
                                "EDI_TELL_HIND_EELISTA",
                                "EDI_TELL_HIND_KONTROLLI",
                                "TELL_TARNETAHTAEG_TAPNE",
                                "EDI_ARVEKUUP_VVK_STL",
                                "EDI_TELL_ART_NIMI_EELISTA",
                                "ERIVEEBI_KLIENT",
                                "GEO_PIIRKOND_KOOD",
                                "@GEO_PIIRKOND.GEO_PIIRKOND_NIMI",
                                "DEF_O_MAKSE_T_ID",
                                "DEF_O_TARNE_T_ID",
                                "MAKSJA_PART_ID",
                                "ISIKU_TUVASTAM_VIIS"};

// Columns marked with @ belong to a joined table and lose just the mark, the others get the
// partner alias: "@HK1.NIMI AS HK_NIMI" gives "HK1.NIMI AS HK_NIMI" and "KOOD" gives "P1.KOOD". A
// marked column therefore needs its table among the joins of partneridSelectLines.
QString columnList() {
    QStringList out;
    for (const char* c : kColumns) {
        const QString column = QString::fromLatin1(c);
        out << (column.startsWith(QLatin1Char('@')) ? column.mid(1) : QStringLiteral("P1.") + column);
    }
    // Agent and payer are partners themselves. Reading their names by subselect gives null where
    // there is none and leaves the partner's row in the list.
    out << QStringLiteral("(select NIMI from PARTNER PAG WHERE PAG.PART_ID=P1.AGENT_ID) AS AGENT_NIMI")
        << QStringLiteral(
               "(select FULL_NAME from PARTNER PM WHERE PM.PART_ID=P1.MAKSJA_PART_ID) AS MAKSJA_PART_NIMI");
    // The text ends without a comma, so whatever is added to the select list later has to begin
    // with one.
    return QStringLiteral("select ") + out.join(QStringLiteral(", "));
}

} // namespace

// Stricter than a number conversion: a sign, a blank or a digit of another script makes it false,
// and so does an empty text. Length is not limited, so a true result does not mean that the value
// fits an integer; callers that need the number check the conversion as well.
bool isAllDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Builds the part of the statement before any condition. The first entry holds the start of the
// select list, and the from clause is an entry of its own, which buildPartneridSelect relies on to
// find it.
QStringList partneridSelectLines(const TPartneridSelectOptions& o) {
    QString first = columnList();
    // Counts the contact rows in which this partner is the person, not the contacts that the
    // partner itself has.
    if (o.contactsArePartners)
        first +=
            QStringLiteral(", cast((select count(*) from PART_KONT where PART_KONT.ISIK_ID = P1.PART_ID) as "
                           "INTEGER) as SEOTUD_PART_ARV ");
    first += QStringLiteral(", P1.WEB_UID, P1.WEB_PW ");
    // "first 1 1" is a limit of one row followed by the constant 1. With the coalesce the column
    // is 1 when some contact person with a positive ON_ESINDUSOIGUS has a WEB_UID, and 0
    // otherwise.
    if (o.hasWebSessions)
        first += QStringLiteral(", coalesce((select first 1 1 from PART_KONT JOIN PARTNER P2 ON "
                                "P2.PART_ID=PART_KONT.ISIK_ID where "
                                "PART_KONT.PART_ID = P1.PART_ID and PART_KONT.ON_ESINDUSOIGUS>0 AND "
                                "P2.WEB_UID IS NOT NULL), 0) as "
                                "VEEBIESINDAJA_OLEMAS ");
    // A partner that was never modified shows when and by whom it was made in the two
    // last-modified columns.
    first += QStringLiteral(
        ", P1.AGENT_ID_2, P1.DEF_O_TEHING_T_ID, P1.DEF_M_TEHING_T_ID, P1.LUBATUD_SAATA_PAKKUMISI, "
        "P1.MAKSEHAIRETE_AVALDAMINE, coalesce(P1.PART_LAST_MOD, P1.PART_MADE) as PART_LAST_MOD, "
        "coalesce(P1.PART_LAST_MOD_BY, P1.PART_MADE_BY) as PART_LAST_MOD_BY, P1.NUM_EMPLOYEES, "
        "P1.DATE_ESTABLISH, P1.BALANCE_TOTAL, P1.MYYGITULU_AASTAS_SUM, P1.ZIVOZEV_ANDMED_SEISUGA, "
        "(select NIMI from TEHING_T OT WHERE OT.TEHING_T_ID=P1.DEF_O_TEHING_T_ID) AS DEF_O_TEHING_T_NIMI, "
        "(select NIMI from TEHING_T MT WHERE MT.TEHING_T_ID=P1.DEF_M_TEHING_T_ID) AS DEF_M_TEHING_T_NIMI");
    QStringList lines{first};
    // These columns come from tables joined under the same option further down. The two blocks
    // must change together, since a column without its join makes the whole statement invalid.
    if (o.hasLepingIse)
        lines << QStringLiteral(
            ", ISIK_TEG_ALA.ISIK_TEG_ALA_NIMI, KLIENDI_LIIK_EP.KLIENDI_LIIK_EP_NIMI, "
            "ISIK_KUUSISSETULEK.ISIK_KUUSISSETULEK_NIMI, MYYGITULU_AASTAS.MYYGITULU_AASTAS_NIMI, "
            "ISL1.ISIK_SISSETULEK_LIIK_NIMI AS ISIK_SISSETULEK_LIIK1_NIMI, "
            "ISL2.ISIK_SISSETULEK_LIIK_NIMI AS ISIK_SISSETULEK_LIIK2_NIMI, "
            "ISL3.ISIK_SISSETULEK_LIIK_NIMI AS ISIK_SISSETULEK_LIIK3_NIMI");
    // Outer joins keep a partner whose group, activity or region is not filled in. The sub-group
    // is matched by its own code and the group's code together; by its own code alone, one that
    // occurs in two groups would bring the partner twice. The entry has to begin with "from
    // PARTNER P1 ", because the registry code search inserts its join right after those words.
    lines << QStringLiteral(
        "from PARTNER P1 left outer join PART_GRUPP on PART_GRUPP.PART_G_KOOD = P1.PART_G_KOOD "
        "left outer join PART_ALAMGRUPP on PART_ALAMGRUPP.PART_SUB_KOOD = P1.PART_SUB_KOOD and "
        "PART_ALAMGRUPP.PART_G_KOOD = P1.PART_G_KOOD "
        "left outer join VOLA_SEISUNDID on VOLA_SEISUNDID.VOLA_SEIS_KOOD = P1.VOLA_SEIS_KOOD "
        "left outer join EMTAKID on EMTAKID.EMTAK_KOOD = P1.EMTAK_KOOD "
        "left outer join ISIK_DOK_LIIGID on ISIK_DOK_LIIGID.ISIK_DOK_KOOD = P1.ISIK_DOK_KOOD "
        "left outer join HARIDUSTASE_LIIGID on HARIDUSTASE_LIIGID.HARID_TASE_KOOD = P1.HARID_TASE_KOOD "
        "left outer join GEO_PIIRKOND on GEO_PIIRKOND.GEO_PIIRKOND_KOOD = P1.GEO_PIIRKOND_KOOD "
        "left outer join HK_PAIS HK1 on HK1.HK_ID = P1.DEF_HK_ID");
    // The income kinds are one table joined three times, so that the three columns of a partner
    // each find their own name; the aliases ISL1 to ISL3 keep them apart.
    if (o.hasLepingIse)
        lines << QStringLiteral(
            "left outer join KLIENDI_LIIK_EP on KLIENDI_LIIK_EP.KLIENDI_LIIK_EP_ID = P1.KLIENDI_LIIK_EP_ID "
            "left outer join ISIK_SISSETULEK_LIIK ISL1 on ISL1.ISIK_SISSETULEK_LIIK_ID = "
            "P1.ISIK_SISSETULEK_LIIK1 "
            "left outer join ISIK_SISSETULEK_LIIK ISL2 on ISL2.ISIK_SISSETULEK_LIIK_ID = "
            "P1.ISIK_SISSETULEK_LIIK2 "
            "left outer join ISIK_SISSETULEK_LIIK ISL3 on ISL3.ISIK_SISSETULEK_LIIK_ID = "
            "P1.ISIK_SISSETULEK_LIIK3 "
            "left outer join ISIK_KUUSISSETULEK on ISIK_KUUSISSETULEK.ISIK_KUUSISSETULEK_ID = "
            "P1.ISIK_KUUSISSETULEK_ID "
            "left outer join MYYGITULU_AASTAS on MYYGITULU_AASTAS.MYYGITULU_AASTAS_ID = "
            "P1.MYYGITULU_AASTAS_ID "
            "left outer join ISIK_TEG_ALA on ISIK_TEG_ALA.ISIK_TEG_ALA_ID = P1.ISIK_TEG_ALA_ID");
    return lines;
}

// Each filled field adds a condition joined by AND, so the fields narrow one another, and an empty
// one adds neither text nor parameter. Since the pieces are separate lines of one statement, their
// order matters: head, WHERE, conditions, ORDER BY.
TPartneridSelect buildPartneridSelect(const TPartneridSearch& s, const TPartneridSelectOptions& o) {
    TPartneridSelect out;
    out.lines = partneridSelectLines(o);
    // Taken before the search is added, so a row can be read again by its key even when an edit
    // means that it no longer meets the search. Its :PART_ID is not among the params returned
    // here.
    out.refreshSql = out.lines.join(QLatin1Char('\n')) + QStringLiteral("\n where P1.PART_ID = :PART_ID");
    const QString& c = o.collate;
    QVariantMap& p = out.params;
    QStringList& lines = out.lines;

    // This condition stands in every search, which is why each later one can simply start with
    // AND.
    lines << QStringLiteral("WHERE P1.TYYP_KOOD = 1");
    if (const QString n = s.nimi.trimmed(); !n.isEmpty()) {
        p.insert(QStringLiteral("S_NIMI"), n);
        lines << QStringLiteral("AND FIRNIMICONTAINS(P1.FULL_NAME, :S_NIMI)=1");
    }
    // One bound value serves five columns, and CONTAINING finds it anywhere in the text regardless
    // of case. The brackets around the alternatives are needed because AND binds tighter than OR;
    // without them a match on a later address column would bypass the other conditions.
    if (const QString a = s.aadress.trimmed(); !a.isEmpty()) {
        p.insert(QStringLiteral("S_AADR"), a);
        QStringList tests;
        for (const char* column : {"AADR", "POSTAADR", "ARVE_POSTAADR", "E_POST", "ARVE_EPOST"})
            tests << zq::db::withCollate(QStringLiteral("P1.") + QString::fromLatin1(column), c) +
                         QStringLiteral(" CONTAINING :S_AADR");
        lines << QStringLiteral("AND (") + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (const QString i = s.isikuNimi.trimmed(); !i.isEmpty()) {
        bool isNumber = false;
        const qint64 id = i.toLongLong(&isNumber);
        // Where contacts are partners, a number is taken as an id: "1234" finds partner 1234 and
        // the partners that have it as a contact. "12345678901234567890" is all digits but too big
        // for 64 bits, so it falls through to the name search, as a number also does when contacts
        // are not partners.
        if (o.contactsArePartners && isAllDigits(i) && isNumber) {
            p.insert(QStringLiteral("S_ISIK_ID"), id);
            lines << QStringLiteral(
                "AND (P1.PART_ID = :S_ISIK_ID OR EXISTS (select PART_KONT.ISIK_ID from PART_KONT "
                "where PART_KONT.PART_ID = P1.PART_ID and PART_KONT.ISIK_ID = :S_ISIK_ID))");
        } else {
            p.insert(QStringLiteral("S_ISIK"), i);
            QStringList tests;
            for (const char* column :
                 {"PERENIMI", "EESNIMI", "JUHT_PERE", "JUHT_NIMI", "RAAMV_PERE", "RAAMV_NIMI"})
                tests << zq::db::withCollate(QStringLiteral("P1.") + QString::fromLatin1(column), c) +
                             QStringLiteral(" CONTAINING :S_ISIK");
            // The columns tested one by one cannot match a first name and surname typed together,
            // as neither column holds both. The joined pairs cover that case, while the single
            // tests still serve a partner with one of the two names missing, where the SQL
            // concatenation gives null.
            for (const char* pair :
                 {"P1.EESNIMI || ' ' || P1.PERENIMI", "P1.JUHT_NIMI || ' ' || P1.JUHT_PERE",
                  "P1.RAAMV_NIMI || ' ' || P1.RAAMV_PERE"})
                tests << QStringLiteral("FIRNIMICONTAINS(") + QString::fromLatin1(pair) +
                             QStringLiteral(", :S_ISIK)=1");
            // The contact persons' full names are tested through EXISTS, so a partner with several
            // matching contacts still appears once.
            tests << QStringLiteral(
                "EXISTS (select ISIKUD_VIEW.ISIK_ID from PART_KONT left join ISIKUD_VIEW on "
                "ISIKUD_VIEW.ISIK_ID = PART_KONT.ISIK_ID where PART_KONT.PART_ID = P1.PART_ID "
                "and FIRNIMICONTAINS(ISIKUD_VIEW.KOGUNIMI, :S_ISIK)=1)");
            lines << QStringLiteral("AND (") + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
    }
    // An agent id of 0 means no agent was chosen. A partner matches by its own agent or by that of
    // one of its locations. The bracket opens in one entry and closes in the next, so the two must
    // stay together.
    if (s.agentId != 0) {
        p.insert(QStringLiteral("S_AGENT"), s.agentId);
        lines << QStringLiteral("AND (P1.AGENT_ID=:S_AGENT")
              << QStringLiteral(
                     "OR EXISTS (SELECT PART_ID FROM PARTNER_KOHT WHERE PARTNER_KOHT.PART_ID=P1.PART_ID "
                     "AND PARTNER_KOHT.AGENT_ID=:S_AGENT))");
    }
    if (const QString k = s.kood.trimmed(); !k.isEmpty()) {
        lines << QStringLiteral("AND (");
        bool isNumber = false;
        const int id = k.toInt(&isNumber);
        // A number may be an id or a code, so both are tried: "15" gives PART_ID = 15 or the code
        // "15". "3000000000" does not fit an int and is compared as a code alone. The bracket
        // opened above is closed after the code test in either case.
        if (isAllDigits(k) && isNumber) {
            p.insert(QStringLiteral("S_PART_ID"), id);
            lines << QStringLiteral("P1.PART_ID = :S_PART_ID OR ");
        }
        // The code is compared upper-cased on both sides; the typed side is
        // upper-cased here, so that the bound value needs no collation.
        p.insert(QStringLiteral("S_KOOD"), k.toUpper());
        lines << QStringLiteral("(UPPER(P1.KOOD) ") + c + QStringLiteral(") = :S_KOOD )");
    }
    if (const QString r = s.regKmRegNr.trimmed(); !r.isEmpty()) {
        // The partners whose VAT number (upper-cased), registry code or
        // personal code (as typed) is the text, or who have a contact person
        // or a location with it: each branch is an indexed look-up, joined
        // once, where an OR of them in the condition would read every
        // partner.
        p.insert(QStringLiteral("S_KMREGNR"), r.toUpper());
        p.insert(QStringLiteral("S_REGNR"), r);
        // UNION drops repeated ids, so a partner found by its registry code and through a contact
        // as well is joined once; UNION ALL would list it twice. As an inner join it also does the
        // filtering, and no condition is added to the WHERE part.
        const QString found = QStringLiteral(
            "join (select PART_ID from PARTNER where KMREGNR = :S_KMREGNR"
            " union select PART_ID from PARTNER where REGNR = :S_REGNR"
            " union select PART_ID from PARTNER where ISIKUKOOD = :S_REGNR"
            " union select PART_KONT.PART_ID from PART_KONT join ISIKUD_VIEW on ISIKUD_VIEW.ISIK_ID = "
            "PART_KONT.ISIK_ID where ISIKUD_VIEW.ISIKUKOOD = :S_REGNR"
            " union select PARTNER_KOHT.PART_ID from PARTNER_KOHT where PARTNER_KOHT.KMREGNR = :S_REGNR) RK "
            "on RK.PART_ID = P1.PART_ID ");
        // Finds the from entry by its opening words and inserts the join behind them, ahead of the
        // outer joins; the inserted text ends in a blank so that the words do not run together.
        // The opening words here, in the insert position and in partneridSelectLines must agree:
        // if they differed, the values would be bound but the search would not be narrowed. The
        // refresh statement was copied earlier and stays without this join.
        for (QString& line : lines)
            if (line.startsWith(QLatin1String("from PARTNER P1 "))) {
                line.insert(qsizetype(qstrlen("from PARTNER P1 ")), found);
                break;
            }
    }
    // A cleared box sets no condition, so it does not exclude customers. With both boxes ticked a
    // partner has to be customer and supplier at once.
    if (s.klient)
        lines << QStringLiteral("AND P1.KLIENT=1");
    if (s.hankija)
        lines << QStringLiteral("AND P1.HANKIJA=1");
    // The given order has to carry its own ORDER BY words, as the default by name does, and it
    // must remain the last entry of the statement.
    lines << (o.orderBy.trimmed().isEmpty() ? QStringLiteral("ORDER BY P1.NIMI") : o.orderBy.trimmed());
    return out;
}

} // namespace zq::registers
