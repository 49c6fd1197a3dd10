-- Helpers the system's SQL calls by name. On SQLite the same functions are C++ functions
-- registered on each connection (platform/db/SqlFunctions.cpp).
CREATE EXTENSION IF NOT EXISTS unaccent;

-- "Now" of the server; a test may fix it for its session (qrv.agora).
CREATE OR REPLACE FUNCTION GETDATE() RETURNS TIMESTAMP LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('qrv.agora', true), '')::timestamp,
                  date_trunc('second', LOCALTIMESTAMP)::timestamp)
$$;

-- Lower case without accents, for name comparisons.
CREATE OR REPLACE FUNCTION fnSemAcento(t TEXT) RETURNS TEXT LANGUAGE sql STABLE AS $$
  SELECT lower(unaccent(t))
$$;
