-- Helpers the system's SQL calls by name. On SQLite the same functions are C++ functions
-- registered on each connection (platform/db/SqlFunctions.cpp). The name folding fnSemAcento is
-- created with the search extensions in 0001_busca_sem_acento.pg.sql.

-- "Now" of the server; a test may fix it for its session (qrv.agora).
CREATE OR REPLACE FUNCTION GETDATE() RETURNS TIMESTAMP LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('qrv.agora', true), '')::timestamp,
                  date_trunc('second', LOCALTIMESTAMP)::timestamp)
$$;
