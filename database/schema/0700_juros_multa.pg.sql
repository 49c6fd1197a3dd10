-- fnRetornaMesesVencidos(due date, reference date): complete months by which the due date lies
-- before the reference date. A month counts once the due day is reached in the later month (its
-- last day when the month is shorter); 0 when the reference is not after the due date. The
-- embedded database runs the same count in C++.
CREATE OR REPLACE FUNCTION fnRetornaMesesVencidos(dtVencimento TIMESTAMP, dtReferencia TIMESTAMP)
RETURNS INTEGER LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN v IS NULL OR r IS NULL THEN NULL
           WHEN r <= v THEN 0
           ELSE GREATEST(0,
             ((EXTRACT(YEAR FROM r) - EXTRACT(YEAR FROM v)) * 12 + EXTRACT(MONTH FROM r) - EXTRACT(MONTH FROM v)
              - CASE WHEN EXTRACT(DAY FROM r) < LEAST(EXTRACT(DAY FROM v),
                       EXTRACT(DAY FROM date_trunc('month', r) + INTERVAL '1 month' - INTERVAL '1 day'))
                     THEN 1 ELSE 0 END)::integer)
         END
  FROM (SELECT CAST($1 AS DATE) AS v, CAST($2 AS DATE) AS r) d
$$;
