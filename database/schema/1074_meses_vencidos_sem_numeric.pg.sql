-- The months-overdue count (0822) with the parts of its dates read by date_part, in double precision,
-- instead of EXTRACT, which gives them as numeric: the delinquency report counts the months of every
-- overdue invoice, and the numeric arithmetic was most of that work. The parts are whole numbers, so
-- the results are the same: a month counts once the due day is reached in the later month (its last
-- day when the month is shorter); 0 when the reference is not after the due date.
CREATE OR REPLACE FUNCTION fnRetornaMesesVencidos(dtVencimento TIMESTAMP, dtReferencia TIMESTAMP)
RETURNS INTEGER LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN $1 IS NULL OR $2 IS NULL THEN NULL
           WHEN CAST($2 AS DATE) <= CAST($1 AS DATE) THEN 0
           ELSE GREATEST(0,
             ((date_part('year', CAST($2 AS DATE)) - date_part('year', CAST($1 AS DATE))) * 12
              + date_part('month', CAST($2 AS DATE)) - date_part('month', CAST($1 AS DATE))
              - CASE WHEN date_part('day', CAST($2 AS DATE)) < LEAST(date_part('day', CAST($1 AS DATE)),
                       date_part('day', CAST(date_trunc('month', CAST($2 AS DATE)::timestamp) + INTERVAL '1 month' - INTERVAL '1 day' AS DATE)))
                     THEN 1 ELSE 0 END)::integer)
         END
$$;
