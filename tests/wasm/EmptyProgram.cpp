// The smallest program built like the browser front end: the yardstick its page size is set
// beside.
int main() {
  return 0;
}
