-- fnCalculaDuracao(start, end): the time from start to end as "hh:mm" (whole minutes, hours past 24
-- kept); NULL when either is NULL or the end comes before the start. The embedded database has the same
-- function in C++ (database/functions).
CREATE OR REPLACE FUNCTION fnCalculaDuracao(i TIMESTAMP, f TIMESTAMP) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN i IS NULL OR f IS NULL OR f < i THEN NULL ELSE
    lpad((FLOOR(EXTRACT(EPOCH FROM (f - i)) / 60)::bigint / 60)::text, 2, '0') || ':' ||
    lpad((FLOOR(EXTRACT(EPOCH FROM (f - i)) / 60)::bigint % 60)::text, 2, '0') END
$$;
