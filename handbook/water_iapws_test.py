"""The suite's water against python3-iapws, an independent implementation of IAPWS-IF97 and the
IAPWS 2008 viscosity: at every whole degree of 0 ... 99 °C at 0.101325 MPa the density must agree
within 0.001 %, the dynamic and kinematic viscosity within 0.01 % and the vapour pressure within
0.001 %. Prints the largest deviation of each; exit 0 when all agree, 1 otherwise, 77 when iapws
cannot be imported.

Usage: water_iapws_test.py WATER_TABLE_OUTPUT
"""
import sys

try:
    from iapws import IAPWS97
    from iapws.iapws97 import _PSat_T
except ImportError:
    print("python3-iapws is not installed: the comparison is skipped")
    sys.exit(77)

LIMITS = {"density": 1e-5, "dynamic viscosity": 1e-4, "kinematic viscosity": 1e-4,
          "vapour pressure": 1e-5}

worst = {name: (0.0, None) for name in LIMITS}
failures = []
rows = 0
with open(sys.argv[1]) as table:
    for line in table:
        t, rho, mu, nu, ps = line.split()
        t = int(t)
        kelvin = t + 273.15
        water = IAPWS97(T=kelvin, P=0.101325)
        ours = {"density": float(rho), "dynamic viscosity": float(mu),
                "kinematic viscosity": float(nu), "vapour pressure": float(ps)}
        theirs = {"density": water.rho, "dynamic viscosity": water.mu,
                  "kinematic viscosity": water.nu, "vapour pressure": _PSat_T(kelvin) * 1e6}
        for name, limit in LIMITS.items():
            deviation = abs(ours[name] / theirs[name] - 1)
            if deviation > worst[name][0]:
                worst[name] = (deviation, t)
            if deviation > limit:
                failures.append(f"{t} °C: {name} {ours[name]!r} against {theirs[name]!r} "
                                f"({deviation * 100:.2g} %, more than {limit * 100:g} %)")
        rows += 1

for name, (deviation, t) in worst.items():
    print(f"{name}: largest deviation {deviation * 100:.3g} % (at {t} °C), "
          f"allowed {LIMITS[name] * 100:g} %")
if rows != 100:
    failures.append(f"the table has {rows} rows, not 100 (0 ... 99 °C)")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
