"""fit_psychometric() against scipy's optimisers on random data sets (skipped without
python3-scipy), and its arguments, results and refusals."""

import math

import numpy
import pytest

import kestrin6


def negative_log_likelihood(parameters, levels, longer, total, lapse):
    """The fit's curve P = lapse/2 + (1 - lapse) * Phi((x - pse) / sd) over single trials, with
    scipy's own normal CDF."""
    from scipy.stats import norm

    pse, log_sd = parameters[:2]
    rate = parameters[2] if len(parameters) > 2 else lapse
    z = (levels - pse) / math.exp(log_sd)
    p = rate / 2 + (1 - rate) * norm.cdf(z)
    q = rate / 2 + (1 - rate) * norm.sf(z)
    shorter = total - longer
    with numpy.errstate(divide="ignore", invalid="ignore"):
        # A length without "longer" answers adds nothing for them, whatever its P (0 log 0 = 0).
        value = -(numpy.where(longer > 0, longer * numpy.log(p), 0.0)
                  + numpy.where(shorter > 0, shorter * numpy.log(q), 0.0)).sum()
    return value if numpy.isfinite(value) else 1e300


def reference_fit(levels, longer, total, lapse):
    """scipy's Nelder-Mead (bounded for a fitted lapse) from several starts of its own, to
    tolerances far below the comparison's."""
    optimize = pytest.importorskip("scipy.optimize")
    spread = math.log((levels.max() - levels.min()) / 4)
    best = None
    for pse in numpy.linspace(levels.min(), levels.max(), 3):
        for log_sd in (spread - 1, spread, spread + 1):
            start = [pse, log_sd] + ([0.05] if lapse == "fit" else [])
            bounds = [(None, None), (None, None)] + ([(0, 0.1)] if lapse == "fit" else [])
            found = optimize.minimize(
                negative_log_likelihood, start, args=(levels, longer, total, 0 if lapse == "fit" else lapse),
                method="Nelder-Mead", bounds=bounds,
                options={"xatol": 1e-10, "fatol": 1e-12, "maxiter": 20000, "maxfev": 40000})
            if best is None or found.fun < best.fun:
                best = found
    return best


def random_data_set(generator):
    """Designs of the kind experiments use: 3 to 9 lengths around the observer's PSE, spaced
    0.4 to 1.5 SDs apart, 5 to 39 trials each, answered with a small lapse."""
    count = int(generator.integers(3, 10))
    pse = generator.uniform(80, 130)
    sd = generator.uniform(2, 30)
    spacing = sd * generator.uniform(0.4, 1.5)
    levels = pse + spacing * (numpy.arange(count) - (count - 1) / 2 + generator.uniform(-1, 1))
    total = generator.integers(5, 40, count)
    p = 0.02 + 0.96 * numpy.array([0.5 * math.erfc(-(x - pse) / sd / math.sqrt(2)) for x in levels])
    longer = generator.binomial(total, p)
    return levels, longer, total


def lengths_on_the_rise(levels, pse, sd):
    """How many lengths the curve meets between 1 % and 99 % of its rise: with fewer than two,
    a lapse leaves a ridge of equal likelihood (a step anywhere between two lengths), and the
    place along it is no property of the data."""
    z = (levels - pse) / sd
    return int(((z > -2.326) & (z < 2.326)).sum())


@pytest.mark.parametrize("lapse", [0.0, 0.03, "fit"])
def test_the_fit_is_scipys_maximum(lapse):
    pytest.importorskip("scipy.optimize")
    generator = numpy.random.default_rng(2026)
    compared = 0
    while compared < 20:
        levels, longer, total = random_data_set(generator)
        ours = kestrin6.fit_psychometric(levels, longer, total, lapse=lapse, bootstrap=0)
        if ours["status"] != "ok":
            continue  # no maximum for scipy to find either
        compared += 1
        theirs = reference_fit(levels, longer, total, lapse)
        context = f"levels {levels.tolist()}, longer {longer.tolist()}, total {total.tolist()}"
        # Our estimate, judged by scipy's own likelihood, is the maximum scipy finds, and our
        # log-likelihood is that function's.
        at_ours = -negative_log_likelihood(
            [ours["pse"], math.log(ours["sd"]), ours["lapse"]], levels, longer, total, 0)
        assert at_ours >= -theirs.fun - 1e-9, context
        assert ours["log_likelihood"] == pytest.approx(at_ours, abs=1e-9), context
        # And at the same place, where the data fix one.
        if lapse == 0.0 or lengths_on_the_rise(levels, ours["pse"], ours["sd"]) >= 2:
            assert ours["pse"] == pytest.approx(theirs.x[0], rel=1e-5, abs=1e-4), context
            assert ours["sd"] == pytest.approx(math.exp(theirs.x[1]), rel=1e-4), context
            if lapse == "fit":
                assert ours["lapse"] == pytest.approx(theirs.x[2], abs=1e-4), context
        assert ours["lapse"] == (theirs.x[2] if lapse == "fit" else lapse) or lapse == "fit"


def test_the_result_and_its_intervals_from_a_seed():
    levels = numpy.arange(85, 128, 6)
    longer = [0, 1, 4, 6, 10, 13, 15, 15]
    result = kestrin6.fit_psychometric(levels, longer, [15] * 8, seed=11)
    assert set(result) == {"status", "pse", "sd", "jnd", "pse_ci", "sd_ci", "jnd_ci", "lapse",
                           "log_likelihood", "trials", "bootstrap", "bootstrap_degenerate"}
    assert result["status"] == "ok"
    assert result["trials"] == 120 and result["bootstrap"] == 1000 and result["lapse"] == 0.0
    assert result["jnd"] == pytest.approx(result["sd"] * 0.6744897501960817, rel=1e-15)
    for name in ("pse", "sd", "jnd"):
        low, high = result[name + "_ci"]
        assert isinstance(result[name + "_ci"], tuple)
        assert low < result[name] < high
    # The C++ tests pin these for the same trials and seed.
    assert result["pse_ci"] == pytest.approx((101.53416973535637, 107.08463227191125), abs=1e-9)
    assert kestrin6.fit_psychometric(levels, longer, [15] * 8, seed=11) == result
    assert kestrin6.fit_psychometric(levels, longer, [15] * 8, seed=12)["pse_ci"] != result["pse_ci"]
    # Lists, tuples and numpy's numbers alike; no resamples, no intervals.
    plain = kestrin6.fit_psychometric(tuple(levels.tolist()), numpy.array(longer, dtype=numpy.int16),
                                      [numpy.uint8(15)] * 8, bootstrap=0)
    assert plain["pse"] == result["pse"] and math.isnan(plain["pse_ci"][0])


@pytest.mark.parametrize("levels, longer, total, status", [
    ([], [], [], "no trials"),
    ([100], [3], [10], "one level"),
    ([90, 110], [5, 5], [5, 5], "all longer"),
    ([90, 110], [0, 0], [5, 5], "all shorter"),
    ([90, 100, 110], [0, 0, 5], [5, 5, 5], "stepped"),
    ([90, 100, 110], [8, 5, 2], [10, 10, 10], "falling"),
])
def test_data_without_an_estimate_say_why(levels, longer, total, status):
    result = kestrin6.fit_psychometric(levels, longer, total)
    assert result["status"] == status
    assert math.isnan(result["pse_ci"][0]) and math.isnan(result["pse_ci"][1])
    if status == "stepped":
        assert (result["pse"], result["sd"], result["jnd"]) == (105, 0, 0)
    else:
        assert math.isnan(result["pse"])


@pytest.mark.parametrize("arguments, error, message", [
    (([90, 100], [1], [5, 5]), ValueError, "n_longer has 1 values where levels has 2"),
    (([90, 100], [1, 2], [5]), ValueError, "n_total has 1 values where levels has 2"),
    (([90, float("nan")], [1, 2], [5, 5]), ValueError, r"levels\[1\] is not a finite number"),
    (([90, 100], [1, 6], [5, 5]), ValueError, r"n_longer\[1\] is 6, more than n_total\[1\] \(5\)"),
    (([90, 100], [1, -2], [5, 5]), ValueError, r"n_longer\[1\]: '-2' is not a whole number"),
    (([90, 100], [1, 2.0], [5, 5]), TypeError, r"n_longer\[1\] must be an int, not float"),
    (([90, True], [1, 2], [5, 5]), TypeError, r"levels\[1\] must be a number, not bool"),
    (([90, "100"], [1, 2], [5, 5]), TypeError, r"levels\[1\] must be a number, not str"),
    ((100, [1], [5]), TypeError, "levels must be a sequence of numbers, not int"),
    (("ab", [1, 2], [5, 5]), TypeError, "levels must be a sequence of numbers, not str"),
])
def test_refuses_data_naming_the_argument(arguments, error, message):
    with pytest.raises(error, match=message):
        kestrin6.fit_psychometric(*arguments)


@pytest.mark.parametrize("options, error, message", [
    ({"lapse": 0.2}, ValueError, "lapse must be a rate from 0 to 0.1 or \"fit\", not 0.2"),
    ({"lapse": -0.01}, ValueError, "lapse must be a rate from 0 to 0.1"),
    ({"lapse": "fitted"}, ValueError, "lapse must be a rate from 0 to 0.1 or \"fit\", not 'fitted'"),
    ({"lapse": True}, TypeError, "lapse must be a number, not bool"),
    ({"lapse": None}, TypeError, "lapse must be a number, not NoneType"),
    ({"bootstrap": -1}, ValueError, "bootstrap: '-1' is not a whole number from 0 to 1000000"),
    ({"bootstrap": 1.5}, TypeError, "bootstrap must be an int, not float"),
    ({"seed": 2**64}, ValueError, "seed: '18446744073709551616' is not a whole number"),
    ({"staircases": [(120, 10)]}, ValueError, "^staircases run 10 trials where n_total counts 15$"),
    ({"staircases": [(120, 7, 8)]}, ValueError, r"staircases\[0\] must be a pair \(start_length, trials\)"),
    ({"staircases": [(400, 15)]}, ValueError, r"staircases\[0\]\[0\]: '400' is not a whole number from 1 to 399"),
    ({"staircases": [(120, 15), (80, 0)]}, ValueError, r"staircases\[1\]\[1\]: '0' is not a whole number"),
    ({"staircases": [120, 15]}, TypeError, r"staircases\[0\] must be a sequence of numbers, not int"),
])
def test_refuses_options_naming_the_argument(options, error, message):
    with pytest.raises(error, match=message):
        kestrin6.fit_psychometric([90, 100, 110], [1, 3, 4], [5, 5, 5], **options)


def test_refuses_a_bootstrap_of_too_many_draws():
    with pytest.raises(ValueError, match=r"^1000000 resamples of 1800 trials would draw more than 10\^9 answers$"):
        kestrin6.fit_psychometric([90, 100, 110], [100, 300, 400], [600] * 3, bootstrap=10**6)


def test_a_fitted_lapse_and_a_fixed_one():
    levels, longer, total = [85, 95, 105, 115, 125], [1, 3, 9, 17, 19], [20] * 5
    fitted = kestrin6.fit_psychometric(levels, longer, total, lapse="fit", bootstrap=50)
    fixed = kestrin6.fit_psychometric(levels, longer, total, lapse=0.05, bootstrap=50)
    assert 0 <= fitted["lapse"] <= 0.1 and fixed["lapse"] == 0.05
    assert fitted["log_likelihood"] >= kestrin6.fit_psychometric(levels, longer, total, bootstrap=0)[
        "log_likelihood"] - 1e-9


def test_threads_fit_at_once():
    import concurrent.futures

    arguments = ([85, 95, 105, 115, 125], [1, 3, 9, 17, 19], [20] * 5)
    alone = kestrin6.fit_psychometric(*arguments, seed=4)
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        results = list(pool.map(lambda _: kestrin6.fit_psychometric(*arguments, seed=4), range(8)))
    assert all(result == alone for result in results)


def test_calls_type_check_against_the_stub(tmp_path):
    from test_typing import mypy

    done = mypy(tmp_path, """
import numpy
import kestrin6

fit = kestrin6.fit_psychometric(numpy.arange(85, 128, 6), numpy.array([0, 1, 4, 6]), [15] * 4)
other = kestrin6.fit_psychometric([85.0, 91], (0, numpy.int64(1)), [15, 15], lapse="fit",
                                  bootstrap=numpy.int32(10), seed=3)
low, high = fit["pse_ci"]
""")
    assert done.returncode == 0, done.stdout + done.stderr
    done = mypy(tmp_path, "import kestrin6\nkestrin6.fit_psychometric([85], [0.5], [1], lapse='fitted')\n")
    assert done.returncode == 1
    assert 'incompatible type "float"; expected "SupportsIndex"' in done.stdout
    assert 'Argument "lapse" to "fit_psychometric" has incompatible type' in done.stdout
