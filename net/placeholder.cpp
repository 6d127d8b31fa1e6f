// filled by the networking layer
