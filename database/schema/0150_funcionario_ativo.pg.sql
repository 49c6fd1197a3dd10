-- The CPF with its punctuation (000.000.000-00); other texts come back as they are.
CREATE OR REPLACE FUNCTION formatarCPF(c TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN c ~ '^[0-9]{11}$'
              THEN substr(c, 1, 3) || '.' || substr(c, 4, 3) || '.' || substr(c, 7, 3) || '-' || substr(c, 10, 2)
              ELSE c END
$$;
