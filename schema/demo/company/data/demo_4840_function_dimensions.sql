-- The function dimension of the demo company's entry rows, so that its
-- choice list has something to offer.
INSERT INTO DIM_FUNCTION (DIM_FUNCTION_CODE, DIM_FUNCTION_NAME) VALUES ('ADM', 'Üldjuhtimine');
INSERT INTO DIM_FUNCTION (DIM_FUNCTION_CODE, DIM_FUNCTION_NAME) VALUES ('MYYK', 'Müük ja turundus');
INSERT INTO DIM_FUNCTION (DIM_FUNCTION_CODE, DIM_FUNCTION_NAME) VALUES ('TOOT', 'Tootmine');
