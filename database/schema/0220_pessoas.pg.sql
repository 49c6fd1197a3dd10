-- The document and telephone formats of the person record; on SQLite the same functions are C++
-- functions (database/functions/).

-- The CNPJ with its punctuation (00.000.000/0000-00, also the alphanumeric one: 12 digits or upper-case
-- letters and 2 check digits); other texts come back as they are.
CREATE OR REPLACE FUNCTION formatarCNPJ(c TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN c ~ '^[0-9A-Z]{12}[0-9]{2}$'
              THEN substr(c, 1, 2) || '.' || substr(c, 3, 3) || '.' || substr(c, 6, 3) || '/' ||
                   substr(c, 9, 4) || '-' || substr(c, 13, 2)
              ELSE c END
$$;

-- A mobile number of 11 digits as (00)00000-0000, of 10 digits as (00)0000-0000; other texts as they are.
CREATE OR REPLACE FUNCTION formatarCelular(c TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN c ~ '^[0-9]{11}$'
              THEN '(' || substr(c, 1, 2) || ')' || substr(c, 3, 5) || '-' || substr(c, 8, 4)
              WHEN c ~ '^[0-9]{10}$'
              THEN '(' || substr(c, 1, 2) || ')' || substr(c, 3, 4) || '-' || substr(c, 7, 4)
              ELSE c END
$$;
