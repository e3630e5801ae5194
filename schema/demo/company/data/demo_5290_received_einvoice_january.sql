-- A received e-invoice of January 2027 that "Demo OÜ" has taken in and not yet
-- accepted: Kontoriabi's pencils and notebooks, 100,00 and VAT 24 % 24,00,
-- 124,00 in all ("E-arvete vastuvõtmine": "Aktsepteeri" in Varuna, "Konteeri"
-- in Kontiva2). Its rows name Kontoriabi's own code of the pencils and the
-- notebooks' barcode, so the stock document finds the demo's items.
--
-- Varuna accepts received invoices as the purchase invoice "Ostuarve", the
-- stock document that receives the goods and is posted at once, so that the
-- accepted invoice ends in an entry with its input VAT; the goods receipt
-- "SL" the demo used before posts nothing.
--
-- Every supplier of the demo has the rule that gives its invoice rows an
-- expense account, so that "Konteeri" finds one for every row.

UPDATE SETUP_PARAMS SET PARAM_STR_VALUE = 'OSA'
 WHERE PARAM_NAME IN ('E_ARVE_XML_LAODOK_TEH_LIIK', 'E_ARVE_XML_LAODOK_TEH_LIIK_KRED');

-- The suppliers' rules: Saare Kala's fish to the goods and materials,
-- Lõuna Logistika's invoices (not only the rows about carriage) and
-- Helsingin Tukku's to the costs they are.
INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, PART_ID, KULUKONTO)
    SELECT GEN_ID(GEN_E_ARVE_IMP_VASTED_ID, 1), 'Saare Kala kaubad', PART_ID, '5000'
      FROM PARTNER WHERE KOOD = 'SKALA';
INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, PART_ID, KULUKONTO)
    SELECT GEN_ID(GEN_E_ARVE_IMP_VASTED_ID, 1), 'Lõuna Logistika muud kulud', PART_ID, '5100'
      FROM PARTNER WHERE KOOD = 'LLOG';
INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, PART_ID, KULUKONTO)
    SELECT GEN_ID(GEN_E_ARVE_IMP_VASTED_ID, 1), 'Helsingin Tukku kaubad', PART_ID, '5000'
      FROM PARTNER WHERE KOOD = 'STUKKU';
-- Any other supplier the demo has, its invoices to the goods and materials.
INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, PART_ID, KULUKONTO)
    SELECT GEN_ID(GEN_E_ARVE_IMP_VASTED_ID, 1), SUBSTRING(TRIM(P.NIMI) || ' kulud' FROM 1 FOR 100), P.PART_ID,
           '5000'
      FROM PARTNER P
     WHERE P.HANKIJA = 1
       AND NOT EXISTS (SELECT 1 FROM E_ARVE_IMP_VASTED V
                        WHERE V.PART_ID = P.PART_ID AND V.REA_SELGITUS_STR IS NULL AND V.PART_ART_ID IS NULL
                          AND V.LEPINGU_NR IS NULL AND V.OSTU_VIIDE IS NULL);

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE S INTEGER;
BEGIN
    S = GEN_ID(GEN_IMP_SESS_ID, 1);
    INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, MADE_BY, MADE, STARTED, FINISHED, IMP_FILE_NAME)
        VALUES (:S, 'E-arved', 'DEMO', '2027-01-12 09:30:00', '2027-01-12 09:30:00', '2027-01-12 09:30:01',
                'KA-2027-0112.xml');
    INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, INVOICE_ID, DOCUMENT_NAME, INVOICE_DATE, INVOICE_NUMBER,
                            INVOICE_TYPE, SELLER_NAME, SELLER_REGNUMBER, INVOICE_CONTENT_TEXT, TOTAL_SUM,
                            VAL_KOOD, SRC_TYPE_ID, IMPORTED, IMP_SESS_ID, TEE_DOK_KANNE, E_ARVE_XML)
        VALUES (GEN_ID(GEN_E_ARVE_IMP_ID, 1), 'KA-2027-0112', 'Arve', '2027-01-12', 'KA-2027-0112', 'DEB',
                'Kontoriabi OÜ', '14603274', 'Kontoritarbed jaanuaris', 124.00, 'EUR', 1,
                '2027-01-12 09:30:00', :S, 1,
'<Invoice invoiceId="KA-2027-0112" regNumber="12345678" sellerRegnumber="14603274">
<InvoiceParties>
<SellerParty><Name>Kontoriabi OÜ</Name><RegNumber>14603274</RegNumber><VATRegNumber>EE103456124</VATRegNumber></SellerParty>
<BuyerParty><Name>Demo OÜ</Name><RegNumber>12345678</RegNumber></BuyerParty>
</InvoiceParties>
<InvoiceInformation>
<Type type="DEB"/>
<DocumentName>Arve</DocumentName>
<InvoiceNumber>KA-2027-0112</InvoiceNumber>
<InvoiceContentText>Kontoritarbed jaanuaris</InvoiceContentText>
<PaymentReferenceNumber>20270112</PaymentReferenceNumber>
<InvoiceDate>2027-01-12</InvoiceDate>
<DueDate>2027-01-26</DueDate>
</InvoiceInformation>
<InvoiceSumGroup>
<InvoiceSum>100.00</InvoiceSum>
<TotalVATSum>24.00</TotalVATSum>
<TotalSum>124.00</TotalSum>
<Currency>EUR</Currency>
</InvoiceSumGroup>
<InvoiceItem>
<InvoiceItemGroup>
<ItemEntry>
<SellerProductId>KA-PL-HB</SellerProductId>
<Description>Pliiats HB</Description>
<ItemDetailInfo><ItemUnit>tk</ItemUnit><ItemAmount>100</ItemAmount><ItemPrice>0.50</ItemPrice></ItemDetailInfo>
<ItemSum>50.00</ItemSum>
<VAT vatId="TAX"><SumBeforeVAT>50.00</SumBeforeVAT><VATRate>24</VATRate><VATSum>12.00</VATSum></VAT>
<ItemTotal>62.00</ItemTotal>
</ItemEntry>
<ItemEntry>
<Description>Vihik A5 ruuduline</Description>
<EAN>4740000000024</EAN>
<ItemDetailInfo><ItemUnit>tk</ItemUnit><ItemAmount>50</ItemAmount><ItemPrice>1.00</ItemPrice></ItemDetailInfo>
<ItemSum>50.00</ItemSum>
<VAT vatId="TAX"><SumBeforeVAT>50.00</SumBeforeVAT><VATRate>24</VATRate><VATSum>12.00</VATSum></VAT>
<ItemTotal>62.00</ItemTotal>
</ItemEntry>
</InvoiceItemGroup>
</InvoiceItem>
<PaymentInfo>
<Currency>EUR</Currency>
<PaymentRefId>20270112</PaymentRefId>
<PaymentDescription>Arve KA-2027-0112</PaymentDescription>
<Payable>YES</Payable>
<PayDueDate>2027-01-26</PayDueDate>
<PaymentTotalSum>124.00</PaymentTotalSum>
<PayerName>Demo OÜ</PayerName>
<PaymentId>KA-2027-0112</PaymentId>
<PayToAccount>EE382200221020145685</PayToAccount>
<PayToName>Kontoriabi OÜ</PayToName>
</PaymentInfo>
</Invoice>');
END^
SET TERM ; ^
