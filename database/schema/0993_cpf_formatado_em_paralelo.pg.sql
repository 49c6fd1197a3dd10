-- formatarCPF writes the CPF's punctuation on every row of the person lists. It reads nothing but its
-- argument, so it is safe in a parallel plan; declared unsafe, as SQL functions are by default, it kept
-- every query that calls it (a search of 300,000 persons among 1,000,000) in one server process.
ALTER FUNCTION formatarCPF(TEXT) PARALLEL SAFE;
