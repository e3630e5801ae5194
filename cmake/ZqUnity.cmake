# The one list of sources that a unity build (ZQ_UNITY_BUILD) compiles on
# their own instead of in a batch with the other sources of their target:
# files whose file-local names (anonymous namespaces, static functions) or
# macros clash with another file of the same target once both are one
# translation unit. Keeping them here, not in the folders' CMakeLists.txt,
# lets a folder be written as if there were no unity build.
#
# Each entry is a folder of the tree (where the target is defined) and
# those of its sources that compile alone.
if(NOT ZQ_UNITY_BUILD)
  return()
endif()

# _zq_unity_alone(folder file...): the files (paths from the top of the tree)
# of the targets of folder compile alone. Above each entry: the file-local
# names that another file of the same target defines too. The first file of
# a target to define a name stays in its batch.
function(_zq_unity_alone dir)
  list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/")
  set_source_files_properties(${ARGN} DIRECTORY "${PROJECT_SOURCE_DIR}/${dir}"
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# isNullValue
_zq_unity_alone(core/db
  core/db/memdataset.cpp)
# LinkColumns, linkColumns
_zq_unity_alone(core/maindata
  core/maindata/attd_dok_ops.cpp)
# IsDigit
_zq_unity_alone(core/util
  core/util/iban.cpp)
# isBlank, kHeaderGroup, trimmedText
_zq_unity_alone(posting/desktop
  posting/desktop/dmkannedesktop_mass.cpp
  posting/desktop/dmkanneextvar_rows.cpp)
# ask
_zq_unity_alone(finance/desktop_ui
  finance/desktop_ui/fmkanne_header.cpp)
# intOf, kFilterMark
_zq_unity_alone(posting/payments
  posting/payments/dmmaksefail_ops.cpp)
# AmountFormat
_zq_unity_alone(finance/statements
  finance/statements/dmkaibmik.cpp)
# execDialog, placeWindow
_zq_unity_alone(finance/statements_ui
  finance/statements_ui/kujuarurun.cpp)
# kLepingKind, kAllkontoKind
_zq_unity_alone(finance/statements_ui
  finance/statements_ui/fmdebkredvolgarupar.cpp)
# Column and the print layouts' column tables; AmountFormat
_zq_unity_alone(finance/statements_ui
  finance/statements_ui/fmkaibmikkoond.cpp
  finance/statements_ui/fmkaibmikdetrep.cpp
  finance/statements_ui/fmpearreport.cpp
  finance/statements_ui/qrkmaruanne.cpp
  finance/statements_ui/fmpaevareport.cpp
  finance/statements_ui/fmettemaksud.cpp
  finance/statements_ui/fmsaldoteatisprinterdata.cpp
  finance/statements_ui/fmdesign.cpp)
# kCrLf
_zq_unity_alone(posting/payments
  posting/payments/dmmaksefailikoostamine_salvesta.cpp)
# decimalOf, kRead, optDecimal, optInt
_zq_unity_alone(finance/subledger
  finance/subledger/omresbaas.cpp
  finance/subledger/oresref.cpp)
# amount
_zq_unity_alone(finance/tax
  finance/tax/kmdinf_xml.cpp)
# dec, kSummad
_zq_unity_alone(finance/tax
  finance/tax/dmoss_ioss_aru.cpp
  finance/tax/maksuteatis_makse.cpp
  finance/tax/maksuteatised_build.cpp)
# bankCents, decimalValue, isBlank, newCache
_zq_unity_alone(ledger/journal
  ledger/journal/kanne_caches_loaders.cpp
  ledger/journal/kanne_konteeri.cpp
  ledger/journal/kanne_reaviide.cpp)
# Text, kTrBaasAndmedSlot, kTrDefaultSlot
_zq_unity_alone(ledger/maindata
  ledger/maindata/zqmaindata_allkonto.cpp
  ledger/maindata/zqmaindata_import_datasets.cpp
  ledger/maindata/zqmaindata_import_edit.cpp
  ledger/maindata/zqmaindata_ledger_datasets.cpp
  ledger/maindata/zqmaindata_lookup.cpp
  ledger/maindata/zqmaindata_registers.cpp
  ledger/maindata/zqmaindata_services.cpp
  ledger/maindata/zqmaindata_small_statements.cpp)
# TPeatumine, dec, earlier, fillS, kuup, kuupText, later, roundHalfEven, seoParams, tekst, withCollate
_zq_unity_alone(payroll/calc
  payroll/calc/haigushyvitis.cpp
  payroll/calc/lopparve.cpp
  payroll/calc/palgalistifilter.cpp
  payroll/calc/toopalkfirma_isikuandmed.cpp
  payroll/calc/toopalkfirma_keskmine_paevad.cpp
  payroll/calc/toopalkfirma_puhkusepaevad.cpp
  payroll/calc/toopalkfirma_puhkuseseis.cpp
  payroll/calc/toopalkfirma_puhkusetasu.cpp
  payroll/calc/toopalkfirma_tooaeg.cpp)
# textOrNull, dec: file-local ones, where another file takes a namespace's
# function of the same name with a using-declaration (one batch would see
# both)
_zq_unity_alone(payroll/calc
  payroll/calc/palgaarvestkaart.cpp
  payroll/calc/palgaarvestkaart_koond.cpp)
# arv
_zq_unity_alone(payroll/orders
  payroll/orders/palgamaksmised.cpp)
# isDay, label
_zq_unity_alone(registers/persons
  registers/persons/isikukaart_rules.cpp)
# kIsik, kIsikuLiik, onVeerg
_zq_unity_alone(payroll/registers_ui
  payroll/registers_ui/fmvtpkorr.cpp)
# allDigits, digitsOnly, hasRows, kApartmentNo, kColumns, kRowNo, mainDataOf, pickTransaction, routeText, trimmedValue, withCollate
_zq_unity_alone(registers
  registers/artiklid_search.cpp
  registers/dmaadrotsingmaaamet_tree.cpp
  registers/fmakkontotalistex.cpp
  registers/fmkmmaaradlist.cpp
  registers/fmpangad.cpp
  registers/fmpartneridlist_open.cpp
  registers/fmpartneridlist_search.cpp
  registers/fmpartnlistfin.cpp
  registers/register_pickers_activity.cpp
  registers/register_pickers_classifiers.cpp
  registers/register_pickers_finance.cpp
  registers/register_pickers_partner.cpp)
# PrintTo
_zq_unity_alone(tests/assets/data
  tests/assets/data/test_amort_ledger.cpp)
# Case
_zq_unity_alone(tests/core/db
  tests/core/db/test_dataset_row.cpp
  tests/core/db/test_querydataset_insert_columns.cpp)
# SplitCase, Str, U, kLimit, kSplitCases
_zq_unity_alone(tests/core/util
  tests/core/util/test_code_names.cpp
  tests/core/util/test_evaluator_native.cpp
  tests/core/util/test_file_writer.cpp
  tests/core/util/test_filter_sql.cpp
  tests/core/util/test_formula_deps.cpp
  tests/core/util/test_json.cpp
  tests/core/util/test_tags.cpp
  tests/core/util/test_text_parse.cpp
  tests/core/util/test_vardata.cpp)
# PrintTo, makse
_zq_unity_alone(tests/posting/payments
  tests/posting/payments/test_makse_jaotus.cpp
  tests/posting/payments/test_maksekorrexp_tekst.cpp)
# typeInto
_zq_unity_alone(tests/finance/shell
  tests/finance/shell/test_menu_grid_headers.cpp)
# kMyyk, kOst
_zq_unity_alone(tests/finance/subledger
  tests/finance/subledger/test_oresref.cpp
  tests/finance/subledger/test_resviivis.cpp)
# PrintTo
_zq_unity_alone(tests/finance/tax
  tests/finance/tax/test_kmdinf_forms.cpp)
# viga
_zq_unity_alone(tests/payroll/orders
  tests/payroll/orders/test_palgamaksmised.cpp)
# answer
_zq_unity_alone(tests/registers/persons
  tests/registers/persons/test_isikukaardid.cpp)
# KindCase
_zq_unity_alone(tests/registers
  tests/registers/test_pickers_finance.cpp)
# CloseCase, MailCase, TfmRiigidList, as, clickCell, fill, kCustomer, makeRiigid, printerSetupCopies, typeInto, typeText
_zq_unity_alone(tests/ui/framework
  tests/ui/framework/test_baas_printsetup.cpp
  tests/ui/framework/test_droptargets.cpp
  tests/ui/framework/test_ehtextimpsetupdlg.cpp
  tests/ui/framework/test_listbaas.cpp
  tests/ui/framework/test_listtransbaas.cpp
  tests/ui/framework/test_maaraaru_continput.cpp
  tests/ui/framework/test_mdibaas.cpp
  tests/ui/framework/test_mdibaas_pdf.cpp
  tests/ui/framework/test_mdilists.cpp
  tests/ui/framework/test_utility_windows.cpp)
# PaperCase
_zq_unity_alone(tests/ui/report
  tests/ui/report/test_outputs.cpp)
# kBuyer, kSeller
_zq_unity_alone(tests/posting/echannels
  tests/posting/echannels/test_earveldajabase_saatmine.cpp
  tests/posting/echannels/test_earveldajabase_vastuvotmine.cpp)
# Answer, kNs
_zq_unity_alone(tests/posting/echannels_state
  tests/posting/echannels_state/test_earveldaja.cpp)
# postError
_zq_unity_alone(tests/ledger/partners
  tests/ledger/partners/test_partnerdata_satellites.cpp)
# dec
_zq_unity_alone(tests/warehouse/orders
  tests/warehouse/orders/test_volastellimused_run.cpp)
# kEnd, kStart
_zq_unity_alone(tests/warehouse/reports
  tests/warehouse/reports/test_aruanne_db.cpp)
# firstChar, kWidth, makeButton, shortDate, stretchesVertically
_zq_unity_alone(ui/framework
  ui/framework/dlgmsgboxwithlogoeu.cpp
  ui/framework/ehtextimpsetupdlg.cpp
  ui/framework/fmlbaasqreport.cpp
  ui/framework/fmlistbaas.cpp
  ui/framework/fmlisttransbaas.cpp
  ui/framework/fraruparamsmem.cpp)
# prepared
_zq_unity_alone(ui/lookup
  ui/lookup/otsija_partnerdata.cpp)
# Epsilon, mm
_zq_unity_alone(ui/report
  ui/report/outputs.cpp
  ui/report/renderer.cpp)
# ZQ_EINV_NODE
_zq_unity_alone(posting/einvoice
  posting/einvoice/e_invoice_xml_binding_sums.cpp)
# text
_zq_unity_alone(posting/einvoice
  posting/einvoice/dmxbrl_iot_exp_xml.cpp)
# decimalOf, fieldText, isikuTyyp
_zq_unity_alone(ledger/partners
  ledger/partners/partnerdata_input.cpp)
_zq_unity_alone(ledger/ladumaindata
  ledger/ladumaindata/ladumaindata_kmcache.cpp
  ledger/ladumaindata/ladumaindata_terms.cpp)
# Texts, bold, grows, nextLine, text, textsOf
_zq_unity_alone(posting/print
  posting/print/demo/demo_rdok_forms.cpp
  posting/print/ldokprint.cpp)
# fieldNumber, splitColumns
_zq_unity_alone(warehouse/reports
  warehouse/reports/aruanne_build.cpp
  warehouse/reports/aruanne_run.cpp)
# kId
_zq_unity_alone(warehouse/sales
  warehouse/sales/dmrdokdesktop_lifecycle.cpp)
# editableState
_zq_unity_alone(warehouse/sales_ui
  warehouse/sales_ui/fmrdokmdi_actions.cpp)
# dec, intOf, kArtId, kHeadId
_zq_unity_alone(warehouse/stockdocs
  warehouse/stockdocs/dmldokdesktop_rowprep.cpp
  warehouse/stockdocs/dmldokdesktop_saldod.cpp
  warehouse/stockdocs/ldokconfirmchecks.cpp)
# editableState
_zq_unity_alone(warehouse/stockdocs_ui
  warehouse/stockdocs_ui/fmldokmdi_actions.cpp
  warehouse/stockdocs_ui/fmldokmdi_rows.cpp)
# kPaisId, kUnconfirmed
_zq_unity_alone(warehouse/stocktaking
  warehouse/stocktaking/dminvaktdata_kinnita.cpp
  warehouse/stocktaking/dminvaktdata_laoaktid.cpp
  warehouse/stocktaking/dminvaktdata_lugemine.cpp)
# arial, kTyped
_zq_unity_alone(warehouse/stocktaking_ui
  warehouse/stocktaking_ui/fminvaktmditeine.cpp
  warehouse/stocktaking_ui/fminvapikeyqr.cpp)
# kUrl, kValjastus, kVastuvott
_zq_unity_alone(warehouse/shell
  warehouse/shell/kasiskanner_seaded.cpp)
# A class of its own holds file-local types: GCC warns about that
# (-Wsubobject-linkage) in any file but the one it compiles.
_zq_unity_alone(core/util
  core/util/evaluator_cache.cpp)
# sql: a namespace alias here, a function in test_description_choosers_sql.cpp
_zq_unity_alone(tests/ui/framework
  tests/ui/framework/test_mysqldatasetfilter.cpp)
# A test's own local Case would shadow (-Wshadow) the file-local Case of any
# file in its batch: every file with a file-local Case compiles alone.
_zq_unity_alone(tests/core/db
  tests/core/db/test_sqlparams.cpp)
_zq_unity_alone(tests/warehouse/stockdocs
  tests/warehouse/stockdocs/test_ldok_confirm_readback.cpp)
# makeGrid, checkBox
_zq_unity_alone(finance/payments_ui
  finance/payments_ui/fmmaksefailikoostamine.cpp)
# edit, kAmountFormat
_zq_unity_alone(finance/tax_ui
  finance/tax_ui/fmmaksuteatmaksefail.cpp
  finance/tax_ui/fmmyygimaksudeklarprndata.cpp)
# money
_zq_unity_alone(tests/finance/statements_ui
  tests/finance/statements_ui/test_trial_balance_prints.cpp)
# kMta
_zq_unity_alone(tests/finance/tax
  tests/finance/tax/test_maksuteatis_makse.cpp)
# type
_zq_unity_alone(tests/finance/shell
  tests/finance/shell/test_report_prints_demo.cpp)
# veerg
_zq_unity_alone(tests/finance/payments_ui
  tests/finance/payments_ui/test_fmmaksefailikoostamine.cpp)
# kEuroAlates
_zq_unity_alone(warehouse/subledger_letters
  warehouse/subledger_letters/resaru.cpp)
# button
_zq_unity_alone(warehouse/subledger_ui
  warehouse/subledger_ui/fmpvvimportresk.cpp)
