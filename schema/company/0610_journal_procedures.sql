-- The entry procedures: every change of an entry's state goes through them.
-- A version is new (5) or being edited (3) until it is posted (0); the valid
-- version an edit was made from waits in state 4 and becomes corrected (1)
-- when the edit is posted, valid again when it is cancelled. At most one
-- version of a number is valid. Result codes: -2 the version may not be
-- edited this way, -4 someone else is editing it, -5 no such entry, -6
-- deleted, -7 corrected, -8 reversed.
CREATE EXCEPTION E_KANNE 'Kande olekut ei saa muuta';
