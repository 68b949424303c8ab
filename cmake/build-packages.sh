# The Debian packages the project builds with (sourced by test.sh and run.sh).
# fonts-droid-fallback: the committed text vectors draw ideographs through it.
# fonts-dejavu-extra: the application draws its "Tahoma" with the condensed sans.
# python3: the benchmarks' goals table (bench/goals.py) and its tests.
build_packages=(cmake ninja-build ccache g++ pkg-config libgtest-dev libgmock-dev
  libbenchmark-dev libicu-dev libcairo2-dev libpango1.0-dev libpng-dev
  libjpeg62-turbo-dev libsqlite3-dev libpcre2-dev libfontconfig-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-droid-fallback python3)
