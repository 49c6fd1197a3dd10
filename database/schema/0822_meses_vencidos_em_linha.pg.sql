-- The months-overdue count (0700) as one expression without FROM, so that the server inlines it into
-- the lists that call it per row (the delinquency report calls it for every overdue installment).
-- Same results: a month counts once the due day is reached in the later month (its last day when the
-- month is shorter); 0 when the reference is not after the due date.
CREATE OR REPLACE FUNCTION fnRetornaMesesVencidos(dtVencimento TIMESTAMP, dtReferencia TIMESTAMP)
RETURNS INTEGER LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN $1 IS NULL OR $2 IS NULL THEN NULL
           WHEN CAST($2 AS DATE) <= CAST($1 AS DATE) THEN 0
           ELSE GREATEST(0,
             ((EXTRACT(YEAR FROM CAST($2 AS DATE)) - EXTRACT(YEAR FROM CAST($1 AS DATE))) * 12
              + EXTRACT(MONTH FROM CAST($2 AS DATE)) - EXTRACT(MONTH FROM CAST($1 AS DATE))
              - CASE WHEN EXTRACT(DAY FROM CAST($2 AS DATE)) < LEAST(EXTRACT(DAY FROM CAST($1 AS DATE)),
                       EXTRACT(DAY FROM CAST(date_trunc('month', CAST($2 AS DATE)::timestamp) + INTERVAL '1 month' - INTERVAL '1 day' AS DATE)))
                     THEN 1 ELSE 0 END)::integer)
         END
$$;
