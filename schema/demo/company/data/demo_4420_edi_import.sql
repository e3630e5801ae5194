-- "Demo OÜ" holds two e-documents received from the EDI operator, so that
-- "Telema import" has something to make: an order of Põhjala Puit (known by
-- its own partner number) for ten exercise books, which "Tee" makes into a
-- sales order, and a purchase invoice of Lõuna Logistika, kept as not needed
-- because the demo's purchase types take no received invoices.

INSERT INTO EDI_IMP (EDI_IMP_ID, DOCUMENT_TID, DOC_TYPE, DOCUMENT_NUMBER, DOCUMENT_DATE, TAHTAEG, PARTNER_NAME,
                     PARTNER_REGNUMBER, DOCUMENT_NAME, TOTAL_SUM, VAL_KOOD, IMPORTED, TEE_DOK_KANNE, DOCUMENT_XML)
    VALUES (4420, 'DEMO-EDI-4420', 'order', 'T-4420', '2026-03-08', '2026-03-15', 'Põhjala Puit OÜ', '10345125',
            NULL, 12.00, 'EUR', '2026-03-08 09:00:00', 1,
            '<?xml version="1.0" encoding="UTF-8"?>
<E-Document>
  <Header><DateIssued>2026-03-08T09:00:00</DateIssued></Header>
  <Document>
    <DocumentType>order</DocumentType>
    <DocumentParties>
      <BuyerParty><PartyCode>1</PartyCode><Name>Põhjala Puit OÜ</Name><RegNum>10345125</RegNum></BuyerParty>
      <SellerParty><Name>Demo OÜ</Name></SellerParty>
    </DocumentParties>
    <DocumentInfo>
      <DocumentNum>T-4420</DocumentNum>
      <DateInfo><OrderDate>2026-03-08</OrderDate><DeliveryDateRequested>2026-03-15</DeliveryDateRequested></DateInfo>
    </DocumentInfo>
    <DocumentSumGroup><DocumentSum>12.00</DocumentSum><Currency>EUR</Currency></DocumentSumGroup>
    <DocumentItem>
      <ItemEntry><SellerItemCode>VIHIK</SellerItemCode><ItemDescription>Vihik</ItemDescription>
        <BaseUnit>tk</BaseUnit><AmountOrdered>10</AmountOrdered><ItemPrice>1.2</ItemPrice></ItemEntry>
    </DocumentItem>
  </Document>
</E-Document>');

INSERT INTO EDI_IMP (EDI_IMP_ID, DOCUMENT_TID, DOC_TYPE, DOCUMENT_NUMBER, DOCUMENT_DATE, TAHTAEG, PARTNER_NAME,
                     PARTNER_REGNUMBER, DOCUMENT_NAME, TOTAL_SUM, VAL_KOOD, IMPORTED, TEE_DOK_KANNE, DOCUMENT_XML)
    VALUES (4421, 'DEMO-EDI-4421', 'invoice', 'LL-4421', '2026-03-09', '2026-03-23', 'Lõuna Logistika AS', '11872648',
            'Arve', 24.80, 'EUR', '2026-03-09 09:00:00', 0,
            '<?xml version="1.0" encoding="UTF-8"?>
<E-Document>
  <Header><DateIssued>2026-03-09T09:00:00</DateIssued></Header>
  <Document>
    <DocumentType>invoice</DocumentType>
    <DocumentParties>
      <SellerParty><Name>Lõuna Logistika AS</Name><RegNum>11872648</RegNum></SellerParty>
      <BuyerParty><Name>Demo OÜ</Name></BuyerParty>
    </DocumentParties>
    <DocumentInfo>
      <DocumentName>Arve</DocumentName>
      <DocumentNum>LL-4421</DocumentNum>
      <DateInfo><InvoiceDate>2026-03-09</InvoiceDate><DueDate>2026-03-23</DueDate></DateInfo>
    </DocumentInfo>
    <DocumentSumGroup><DocumentSum>24.80</DocumentSum><Currency>EUR</Currency></DocumentSumGroup>
    <DocumentItem>
      <ItemEntry><BuyerItemCode>VIHIK</BuyerItemCode><AmountInvoiced>20</AmountInvoiced><ItemPrice>1</ItemPrice>
        <ItemSum>20</ItemSum></ItemEntry>
    </DocumentItem>
  </Document>
</E-Document>');
