-- The receivables of the demo chart move to their problem account 1290
-- ("Ebatõenäoliselt laekuvad nõuded") when they become doubtful; late
-- interest stays income on 4100 and a claim on 1200.

UPDATE PROBLEEMI_KONTOD SET PROBLEEMI_KONTO = '1290', LISASTR = 'Ebatõenäoliselt laekuv'
    WHERE PROBLEEMI_KONTO_ID = 2101;
