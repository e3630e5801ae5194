-- The day a user left the company's staff: from then on the user is no
-- longer offered where only active users are chosen (cash desks, approvers).
ALTER TABLE KASUTAJAD ADD TOOLT_LAHKUNUD DATE;
