-- The folding and the CPF's punctuation are evaluated on every row of a list (a name order, a name
-- search, a column), and PostgreSQL writes a SQL function's body into each statement that calls it
-- whenever it plans the statement. A body written as text ($$ ... $$) was parsed again at each of
-- those plannings; a body written as SQL (RETURN) is stored parsed. The same functions, with the same
-- results and properties as in 0001_busca_sem_acento.pg.sql and 0130_login.pg.sql. SQL bodies came
-- with PostgreSQL 14: an older server keeps the bodies written as text.
DO $$
BEGIN
  IF current_setting('server_version_num')::integer >= 140000 THEN
    EXECUTE 'CREATE OR REPLACE FUNCTION fnSemAcento(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT '
         || 'RETURN pg_catalog.lower(public.unaccent(''public.unaccent''::regdictionary, t))';
    EXECUTE 'CREATE OR REPLACE FUNCTION formatarCPF(c TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE '
         || 'RETURN CASE WHEN c ~ ''^[0-9]{11}$'' '
         || 'THEN substr(c, 1, 3) || ''.'' || substr(c, 4, 3) || ''.'' || substr(c, 7, 3) || ''-'' || substr(c, 10, 2) '
         || 'ELSE c END';
  END IF;
END
$$;
