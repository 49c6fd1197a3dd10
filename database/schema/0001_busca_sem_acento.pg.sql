-- Searches by name ignore accents and letter case (platform/db/NameSearch.h). The folding is
-- IMMUTABLE, so an index may be built on it: a pg_trgm GIN index on fnSemAcento(<column>) answers
-- the LIKE conditions of the searches. Everything is named with its schema, as an IMMUTABLE function
-- must not depend on the search path. A database created before this file had a STABLE folding:
-- replacing it here makes it IMMUTABLE there too.
CREATE EXTENSION IF NOT EXISTS unaccent WITH SCHEMA public;
CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public;

-- Lower case without accents. unaccent first: lower() of a database in the C locale leaves
-- accented capitals as they are.
CREATE OR REPLACE FUNCTION fnSemAcento(t TEXT) RETURNS TEXT
  LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT AS $$
  SELECT pg_catalog.lower(public.unaccent('public.unaccent'::regdictionary, t))
$$;
